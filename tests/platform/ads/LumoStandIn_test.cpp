#include "platform/ads/LumoStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/engine/ProcessState.h"

namespace {
using ::testing::ElementsAre;

TEST(LumoStandIn, RecordsCallsInOrderAndAnswersAsTold) {
  ProcessState::ResetAll();
  Debug::SetEcho(false);
  LumoStandIn& lumo = LumoStandIn::Install();
  lumo.SetReady("video", true);
  lumo.SetReady("rewarded", true);
  // The later setting for a placement replaces the earlier one.
  lumo.SetReady("rewarded", false);

  LumoAds& ads = LumoAds::Current();
  EXPECT_TRUE(ads.IsSupported());
  ads.Initialize("local-game", false);
  // Without a placement the default answer applies, untouched by what was set for "video".
  EXPECT_FALSE(ads.IsReady());
  EXPECT_TRUE(ads.IsReady("video"));
  EXPECT_FALSE(ads.IsReady("rewarded"));
  ads.Show("video");
  lumo.SetSupported(false);
  lumo.SetDefaultReady(true);
  EXPECT_FALSE(ads.IsSupported());
  // Readiness is answered on its own, even while support is switched off.
  EXPECT_TRUE(ads.IsReady());
  ads.Show();

  EXPECT_THAT(lumo.calls(), ElementsAre("IsSupported() = true", "Initialize(local-game, false)", "IsReady() = false",
                                        "IsReady(video) = true", "IsReady(rewarded) = false", "Show(video)",
                                        "IsSupported() = false", "IsReady() = true", "Show()"));
  EXPECT_TRUE(Debug::Contains("Lumo stand-in: Show(video)"));

  ProcessState::ResetAll();
  EXPECT_TRUE(dynamic_cast<LumoStandIn&>(LumoAds::Current()).calls().empty());
}
}  // namespace
