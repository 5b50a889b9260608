#include "platform/ads/VungleStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/engine/ProcessState.h"

namespace {
using ::testing::ElementsAre;

TEST(VungleStandIn, RecordsCallsInOrderAndLoadingWithoutFillMakesNothingAvailable) {
  ProcessState::ResetAll();
  Debug::SetEcho(false);
  VungleStandIn& vungle = VungleStandIn::Install();
  vungle.SetFill(false);

  VungleAds& ads = VungleAds::Current();
  ads.Init("local-app");
  ads.LoadAd("PLACEMENT");
  EXPECT_FALSE(ads.IsAdvertAvailable("PLACEMENT"));
  // Takes effect although fill is off.
  vungle.SetAvailable("PLACEMENT", true);
  EXPECT_TRUE(ads.IsAdvertAvailable("PLACEMENT"));
  ads.PlayAd("PLACEMENT");

  EXPECT_THAT(vungle.calls(),
              ElementsAre("Init(local-app)", "LoadAd(PLACEMENT)", "IsAdvertAvailable(PLACEMENT) = false",
                          "IsAdvertAvailable(PLACEMENT) = true", "PlayAd(PLACEMENT)"));
  EXPECT_TRUE(Debug::Contains("Vungle stand-in: PlayAd(PLACEMENT)"));

  ProcessState::ResetAll();
  EXPECT_TRUE(dynamic_cast<VungleStandIn&>(VungleAds::Current()).calls().empty());
}

TEST(VungleStandIn, WithFillALoadedPlacementStaysAvailableAfterPlaying) {
  ProcessState::ResetAll();
  Debug::SetEcho(false);
  VungleStandIn& vungle = VungleStandIn::Install();
  vungle.SetFill(true);
  // Turning fill on makes nothing available by itself; the load below does.
  EXPECT_FALSE(vungle.IsAdvertAvailable("PLACEMENT"));
  vungle.LoadAd("PLACEMENT");
  vungle.PlayAd("PLACEMENT");
  // Playing does not use the ad up, and availability is kept per placement: "OTHER" was never
  // loaded.
  EXPECT_TRUE(vungle.IsAdvertAvailable("PLACEMENT"));
  EXPECT_FALSE(vungle.IsAdvertAvailable("OTHER"));
  ProcessState::ResetAll();
}
}  // namespace
