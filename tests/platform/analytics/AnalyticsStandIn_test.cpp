#include "platform/analytics/AnalyticsStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/engine/ProcessState.h"

namespace {
using ::testing::ElementsAre;

TEST(AnalyticsStandIn, RecordsEventsInOrderAsSent) {
  ProcessState::ResetAll();
  Debug::SetEcho(false);
  AnalyticsStandIn& analytics = AnalyticsStandIn::Install();

  AnalyticsSdk& sdk = AnalyticsSdk::Current();
  sdk.Initialize();
  sdk.NewDesignEvent("Image is Loaded:Image is Loaded:1");
  sdk.NewProgressionEvent(ProgressionStatus::Start, "GamePlay", "Level", 3);
  sdk.NewProgressionEvent(ProgressionStatus::Complete, "GamePlay", "Level", 3);
  sdk.NewProgressionEvent(ProgressionStatus::Fail, "GamePlay", "Level", -1);
  sdk.Initialize();

  EXPECT_THAT(analytics.calls(),
              ElementsAre("Initialize()", "NewDesignEvent(Image is Loaded:Image is Loaded:1)",
                          "NewProgressionEvent(Start, GamePlay, Level, 3)",
                          "NewProgressionEvent(Complete, GamePlay, Level, 3)",
                          "NewProgressionEvent(Fail, GamePlay, Level, -1)", "Initialize()"));
  EXPECT_TRUE(Debug::Contains("Analytics stand-in: NewDesignEvent(Image is Loaded:Image is Loaded:1)"));

  ProcessState::ResetAll();
  EXPECT_TRUE(dynamic_cast<AnalyticsStandIn&>(AnalyticsSdk::Current()).calls().empty());
}
}  // namespace
