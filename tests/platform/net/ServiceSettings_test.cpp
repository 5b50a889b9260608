/*
 * Loads service settings from JSON and checks what the process then sees: the values in force
 * after a reset, the keys a file may override, and the refusal of a bad file. The fixture resets
 * process-wide state, a test writes its JSON to one temporary file and calls Load, and the result
 * is read back through ServiceSettings::Current and Application::identifier. A refusal shows up in
 * the lines Debug has captured, so echo is turned off and old lines are cleared before they are
 * searched.
 */
#include "platform/net/ServiceSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Debug.h"
#include "platform/engine/ProcessState.h"
#include "platform/net/Application.h"

namespace {
class ServiceSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::ResetAll();
    Debug::SetEcho(false);
    Debug::ClearLines();
  }
  void TearDown() override {
    std::filesystem::remove(path);
    // Load changes settings for the whole process, so this reset keeps one test's file from
    // reaching the next test.
    ProcessState::ResetAll();
  }

  std::string Write(const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens it. Opening truncates the file, so one test can write many texts in turn.
    std::ofstream(path) << text;
    return path;
  }

  // The process id keeps test processes that run side by side from overwriting each other's file.
  std::string path =
      (std::filesystem::temp_directory_path() / ("services-" + std::to_string(getpid()) + ".json")).string();
};

TEST_F(ServiceSettingsTest, ShippedFileHoldsLocalStandInIdentifiers) {
  const ServiceSettings& settings = ServiceSettings::Current();
  EXPECT_EQ(Application::identifier(), "com.playtown.game");
  EXPECT_EQ(settings.storePackage, "com.playtown.game");
  EXPECT_EQ(settings.promotionServer.rfind("http://127.0.0.1:", 0), 0u) << settings.promotionServer;
  for (const std::string* id : {&settings.lumoGameId, &settings.vungleAppId, &settings.vunglePlacementId})
    EXPECT_EQ(id->rfind("local-standin-", 0), 0u) << *id;
  EXPECT_TRUE(settings.testAdvertsShown);
  EXPECT_EQ(settings.lumoReady, std::vector<std::string>{"video"});
}

TEST_F(ServiceSettingsTest, TestAdvertKeysTakeFlagsAndLists) {
  ASSERT_TRUE(ServiceSettings::Load(Write(
      R"({"testAdverts": {"show": false, "lumoReady": ["default", "video"], "vungleFill": true}})")));
  const ServiceSettings& settings = ServiceSettings::Current();
  EXPECT_FALSE(settings.testAdvertsShown);
  EXPECT_EQ(settings.lumoReady, (std::vector<std::string>{"default", "video"}));
  EXPECT_TRUE(settings.vungleFill);
  EXPECT_FALSE(settings.facebookFill);
  EXPECT_TRUE(settings.lumoSupported);
}

TEST_F(ServiceSettingsTest, KeysLeftOutKeepTheirDefaults) {
  ASSERT_TRUE(ServiceSettings::Load(Write(R"({"vungle": {"appId": "v-1"}, "lumo": {}})")));
  EXPECT_EQ(ServiceSettings::Current().vungleAppId, "v-1");
  EXPECT_EQ(ServiceSettings::Current().lumoGameId, "");
  EXPECT_EQ(Application::identifier(), "com.playtown.game");
}

TEST_F(ServiceSettingsTest, BadFileChangesNothingAndSaysWhere) {
  // A value other than the default is loaded first, so a refused file that put the defaults back
  // would be noticed.
  ASSERT_TRUE(ServiceSettings::Load(Write(R"({"application": {"identifier": "com.example.kept"}})")));
  const struct {
    const char* text;
    // Follows the path directly in the logged line: a fault of the whole file starts with a colon,
    // a fault at a key with its place, such as " at /lumo/gameID".
    const char* reason;
  } cases[] = {
      {"{not json", ": not valid JSON"},
      {"[]", ": expected an object"},
      {R"({"lumo": "x"})", " at /lumo: expected an object"},
      {R"({"lumo": {"gameID": "x"}})", " at /lumo/gameID: unknown key"},
      {R"({"vungle": {"appId": 5}})", " at /vungle/appId: expected a string"},
      {R"({"testAdverts": {"show": "yes"}})", " at /testAdverts/show: expected true or false"},
      {R"({"testAdverts": {"lumoReady": ["video", 2]}})", " at /testAdverts/lumoReady: expected a list of strings"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.text);
    Debug::ClearLines();
    EXPECT_FALSE(ServiceSettings::Load(Write(bad.text)));
    EXPECT_TRUE(Debug::Contains("Service settings " + path + bad.reason));
    EXPECT_EQ(Application::identifier(), "com.example.kept");
  }
  EXPECT_FALSE(ServiceSettings::Load(path + ".missing"));
  EXPECT_TRUE(Debug::Contains("cannot be read"));
  EXPECT_EQ(Application::identifier(), "com.example.kept");
}
}  // namespace
