/*
 * Checks which URLs Application hands to the desktop's opener, how the opener is started, and how
 * long a quit request lasts. The fixture replaces the launcher with one that only records its
 * arguments, so most tests start no program. One test goes back to the default launcher and puts
 * its own script on PATH to see what really arrives.
 */
#include "platform/net/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/engine/ProcessState.h"

namespace {
using ::testing::ElementsAre;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::ResetAll();
    Debug::SetEcho(false);
    Debug::ClearLines();
    // Set after the reset, because a reset brings back the default launcher. The lambda holds
    // this, so the reset in TearDown must drop it before the fixture goes away.
    Application::SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  void TearDown() override { ProcessState::ResetAll(); }

  std::vector<std::vector<std::string>> launched;
};

TEST_F(ApplicationTest, OpensGameSchemesWithTheUrlAsOneArgument) {
  // The first URL is full of characters a shell would act on, and the last has its scheme in
  // capitals. Each must arrive unchanged as a single argument.
  for (const std::string url : {"https://example.org/page?a=1&b=2;echo$(id)|x", "http://example.org",
                                "market://details?id=com.playtown.game", "HTTPS://EXAMPLE.ORG"}) {
    SCOPED_TRACE(url);
    launched.clear();
    EXPECT_TRUE(Application::OpenURL(url));
    EXPECT_THAT(launched, ElementsAre(ElementsAre("xdg-open", url)));
  }
}

TEST_F(ApplicationTest, RefusesOtherUrlsWithALogLine) {
  // The last two have an accepted scheme and are refused for the space and the line break.
  // "--help" would look like an option to the opener.
  for (const std::string url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "--help", "",
                                "https://example.org/a b", "https://example.org/\n--help"}) {
    SCOPED_TRACE(url);
    Debug::ClearLines();
    EXPECT_FALSE(Application::OpenURL(url));
    EXPECT_TRUE(Debug::Contains("OpenURL refused"));
  }
  EXPECT_TRUE(launched.empty());
}

// The real opener, found on PATH: a stand-in script records the arguments it was given.
TEST_F(ApplicationTest, DefaultLauncherStartsTheOpenerWithoutAShell) {
  // Removes the recording launcher that SetUp installed.
  ProcessState::ResetAll();
  const auto folder = std::filesystem::temp_directory_path() / ("opener-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto record = folder / "arguments";
  {
    std::ofstream script(folder / "xdg-open");
    // Writes the argument count and the first argument to a side file, then renames it. The record
    // therefore exists only once it is complete, and the waiting loop below can't read half of it.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << record.string() << ".part\"\n"
           << "mv \"" << record.string() << ".part\" \"" << record.string() << "\"\n";
  }
  std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

  const std::string url = "https://example.org/?q=$(touch%20x)&r=`id`;|";
  const bool started = Application::OpenURL(url);
  // Restored before the assertion, which leaves the test at once when it fails.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream file(record);
  std::stringstream arguments;
  arguments << file.rdbuf();
  // The leading 1 is the argument count. The $(...) and backquotes come through as plain text,
  // which shows that no shell expanded them.
  EXPECT_EQ(arguments.str(), "1\n" + url + "\n");
  std::filesystem::remove_all(folder);
}

TEST_F(ApplicationTest, QuitRequestLastsUntilProcessReset) {
  EXPECT_FALSE(Application::isQuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::isQuitRequested());
  ProcessState::ResetAll();
  EXPECT_FALSE(Application::isQuitRequested());
}
}  // namespace
