#include "platform/analytics/AnalyticsStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/engine/ProcessState.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDir.h"

namespace {
using ::testing::ElementsAre;

class AnalyticsStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::ResetAll();
    Debug::SetEcho(false);
    Debug::ClearLines();
    DataFolder::SetOverride(data.Path());
  }
  void TearDown() override { ProcessState::ResetAll(); }

  std::vector<nlohmann::json> FileLines() const {
    std::ifstream file(data.File(AnalyticsStandIn::kFileName));
    std::vector<nlohmann::json> lines;
    // The parser throws on text that isn't JSON, so an event written with a raw line break would
    // fail here as two broken halves. A file that can't be opened gives an empty list.
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  TempDir data;
};

TEST_F(AnalyticsStandInTest, RecordsEventsInOrderAndWritesEachAsOneJsonLine) {
  AnalyticsStandIn& analytics = AnalyticsStandIn::Install();
  AnalyticsSdk& sdk = AnalyticsSdk::Current();
  sdk.Initialize();
  sdk.NewDesignEvent("Image is Loaded:Image is Loaded:1");
  // This id has a line break, quotes and a byte that is not valid UTF-8. The call list keeps the
  // byte as given, while the file must hold the replacement character U+FFFD, written below as EF
  // BF BD.
  sdk.NewDesignEvent("The Game Link is :line\nbreak \"quoted\" \xff:1");
  sdk.NewProgressionEvent(ProgressionStatus::Start, "GamePlay", "Level", 3);
  sdk.NewProgressionEvent(ProgressionStatus::Fail, "GamePlay", "Level", -1);

  EXPECT_THAT(analytics.calls(),
              ElementsAre("Initialize()", "NewDesignEvent(Image is Loaded:Image is Loaded:1)",
                          "NewDesignEvent(The Game Link is :line\nbreak \"quoted\" \xff:1)",
                          "NewProgressionEvent(Start, GamePlay, Level, 3)",
                          "NewProgressionEvent(Fail, GamePlay, Level, -1)"));
  EXPECT_TRUE(Debug::Contains("Analytics stand-in: NewDesignEvent(Image is Loaded:Image is Loaded:1)"));

  const std::vector<nlohmann::json> lines = FileLines();
  ASSERT_EQ(lines.size(), 5u);
  for (const nlohmann::json& line : lines) EXPECT_EQ(line["time"].get<std::string>().size(), 20u) << line;
  EXPECT_EQ(lines[0]["event"], "initialize");
  EXPECT_EQ(lines[1]["event"], "design");
  EXPECT_EQ(lines[1]["id"], "Image is Loaded:Image is Loaded:1");
  EXPECT_EQ(lines[2]["id"], "The Game Link is :line\nbreak \"quoted\" \xEF\xBF\xBD:1") << "one line, text kept";
  // The time is copied from the line under test because it differs between runs; comparing whole
  // objects makes an extra or missing field fail too.
  EXPECT_EQ(lines[3], (nlohmann::json{{"time", lines[3]["time"]}, {"event", "progression"}, {"status", "Start"},
                                      {"progression01", "GamePlay"}, {"progression02", "Level"}, {"score", 3}}));
  EXPECT_EQ(lines[4]["status"], "Fail");

  ProcessState::ResetAll();
  // The cast to a reference throws if the SDK in place after the reset is of another type, so this
  // checks both the type and the empty record.
  EXPECT_TRUE(dynamic_cast<AnalyticsStandIn&>(AnalyticsSdk::Current()).calls().empty());
}

TEST_F(AnalyticsStandInTest, AFileThatCannotBeWrittenIsLoggedOnceAndEventsAreStillRecorded) {
  DataFolder::SetOverride(data.File("not-a-folder"));
  // An ordinary file takes the folder's name, so no file can be created beneath that path.
  std::ofstream(data.File("not-a-folder")) << "a file where the folder should be";
  AnalyticsStandIn& analytics = AnalyticsStandIn::Install();
  analytics.NewDesignEvent("a:b:1");
  analytics.NewDesignEvent("a:b:2");
  EXPECT_EQ(analytics.calls().size(), 2u);
  int complaints = 0;
  for (const std::string& line : Debug::Lines()) complaints += line.find("cannot be written") != std::string::npos;
  EXPECT_EQ(complaints, 1);
}
}  // namespace
