/*
 * Checks the text that analytics calls hand to the SDK. AnalyticsStandIn, installed before each
 * test, records calls as strings, and the tests compare the whole list, so a missing, extra or
 * reordered call fails as well as a wrong one. Design events are joined with colons; level events
 * are sent as progression events.
 */
#include "monetisation/Analytics.h"

#include <gmock/gmock.h>

#include "platform/analytics/AnalyticsStandIn.h"
#include "platform/core/EngineTest.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDir.h"

namespace {
using ::testing::ElementsAre;

class AnalyticsEvents : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::SetOverride(data.Path());
    sdk = &AnalyticsStandIn::Install();
  }
  TempDir data;
  AnalyticsStandIn* sdk = nullptr;
};

struct Case {
  const char* category;
  const char* name;
  float value;
  const char* sent;
};

TEST_F(AnalyticsEvents, DesignEventsJoinTheirPiecesAndWriteTheValueInTheGeneralFormat) {
  // Numbers keep up to seven significant digits: 1234567 fits and stays plain, while 12345678 has
  // eight and is rounded to 1.234568E+07. Small values switch to an exponent too, as 0.00001 does.
  // Empty pieces keep their colons.
  const Case cases[] = {
      {"Image is Loaded", "Image is Loaded", 1, "Image is Loaded:Image is Loaded:1"},
      {"", "", 1, "::1"},
      {"The Game Link is ", "https://x/y?id=2", 1, "The Game Link is :https://x/y?id=2:1"},
      {"a", "b", 0.5f, "a:b:0.5"},
      {"a", "b", 0.1f, "a:b:0.1"},
      {"a", "b", -2.25f, "a:b:-2.25"},
      {"a", "b", 3.14159274f, "a:b:3.141593"},
      {"a", "b", 1234567, "a:b:1234567"},
      {"a", "b", 12345678, "a:b:1.234568E+07"},
      {"a", "b", 0.00001f, "a:b:1E-05"},
      {"a", "b", 0, "a:b:0"},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    Analytics::LogEvent(c.category, c.name, c.value);
    expected.push_back(std::string("NewDesignEvent(") + c.sent + ")");
  }
  EXPECT_EQ(sdk->calls(), expected);
}

TEST_F(AnalyticsEvents, ScreensAndLevelsTakeTheirFixedShapes) {
  Analytics::init();
  Analytics::LogScreen("Street");
  Analytics::LogLevelStart(3);
  Analytics::LogLevelComplete(3);
  Analytics::LogLevelFail(-1);
  // Calling init again is not filtered: it sends a second Initialize().
  Analytics::init();
  EXPECT_THAT(sdk->calls(), ElementsAre("Initialize()", "NewDesignEvent(screenName:Street)",
                                        "NewProgressionEvent(Start, GamePlay, Level, 3)",
                                        "NewProgressionEvent(Complete, GamePlay, Level, 3)",
                                        "NewProgressionEvent(Fail, GamePlay, Level, -1)", "Initialize()"));
}
}  // namespace
