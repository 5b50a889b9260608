#include "platform/adview/TestAdvertView.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>

#include "platform/ads/CrossNetworkStandIn.h"
#include "platform/ads/LumoStandIn.h"
#include "platform/ads/TestAdverts.h"
#include "platform/ads/VungleStandIn.h"
#include "platform/backend/headless/Harness.h"
#include "platform/core/EngineTest.h"
#include "platform/core/Time.h"
#include "platform/net/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TempDir.h"

namespace {
using ::testing::ElementsAre;

// The game under the advert: counts its frames, and offers a full-screen button that counts taps.
class Game : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class TestAdvertScreen : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TestAdverts::SetPresenting(true);
    facade = &CrossNetworkStandIn::Install();
    facade->SetFill(true);
    game = GameObject::Create("Game")->AddComponent<Game>();
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject* cover = GameObject::Create("Button", canvas->gameObject());
    auto* rect = cover->AddComponent<RectTransform>();
    // Anchors from 0 to 1 with a zero sizeDelta stretch the button over its whole parent, so a
    // press that no advert takes is counted wherever it lands.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    cover->AddComponent<Image>();
    cover->AddComponent<Button>()->onClick.AddListener(game, [this] { ++taps; });
    // This frame has already run when a test body starts, so tests compare game->updates with a
    // value they read themselves, not with zero.
    harness.Step();
  }
  void ShowFacebookInterstitial() {
    facade->LoadInterstitial(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
    facade->ShowInterstitial(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
  }
  // A tap takes two frames, one for the press and one for the release; frame counts in the tests
  // below depend on that.
  void TapAt(Vector2 at) {
    harness.Press(at);
    harness.Release();
  }

  Harness harness;
  CrossNetworkStandIn* facade = nullptr;
  Game* game = nullptr;
  int taps = 0;
};

TEST_F(TestAdvertScreen, AnInterstitialPausesTheGameUntilItsCloseButtonIsTapped) {
  ShowFacebookInterstitial();
  ASSERT_TRUE(TestAdverts::interstitial());
  EXPECT_EQ(TestAdverts::interstitial()->network, "Facebook Audience Network");
  // Both values are read after the advert is up, so finding them unchanged later shows that
  // neither frames nor game time advanced under it.
  const int updates = game->updates;
  const double time = Time::time;
  const Vector2 close = TestAdvertView::CloseButton().center();

  // Rounding guards against a quotient just below a whole number, which the cast would cut down by
  // one. The early tap uses two frames, so stepping framesToClose - 3 more leaves the advert one
  // frame short: with 300 frames to wait, 2 + 297 = 299. The single step after the checks then
  // makes it closable.
  const int framesToClose = static_cast<int>(std::round(TestAdverts::kCloseAfterSeconds / Time::fixedStep));
  TapAt(close);  // not offered yet
  harness.Step(framesToClose - 3);
  EXPECT_FALSE(TestAdverts::closable());
  EXPECT_TRUE(TestAdverts::PausesGame());
  EXPECT_EQ(game->updates, updates);
  EXPECT_EQ(Time::time, time);
  harness.Step();
  ASSERT_TRUE(TestAdverts::closable());

  harness.Press(TestAdvertView::InterstitialCard().center());
  harness.Release();
  EXPECT_TRUE(TestAdverts::interstitial()) << "only the close button closes it";
  TapAt(close);
  EXPECT_FALSE(TestAdverts::interstitial());
  // The exact count also shows that the frames spent on the closing tap gave the game no update of
  // their own.
  harness.Step(2);
  EXPECT_EQ(game->updates, updates + 2) << "the game goes on";
  EXPECT_EQ(taps, 0) << "no press on the advert reached the game";
  // The same point that closed the advert now falls through to the full-screen button, which
  // proves that the earlier zero was not due to a badly placed tap.
  TapAt(close);
  EXPECT_EQ(taps, 1);
}

TEST_F(TestAdvertScreen, EachNetworkShowsWhatItHasReady) {
  LumoStandIn& lumo = LumoStandIn::Install();
  VungleStandIn& vungle = VungleStandIn::Install();
  lumo.SetReady("video", false);
  lumo.Show("video");
  EXPECT_FALSE(TestAdverts::interstitial()) << "nothing ready, nothing shown";
  lumo.SetReady("video", true);
  lumo.Show("video");
  ASSERT_TRUE(TestAdverts::interstitial());
  EXPECT_EQ(TestAdverts::interstitial()->network, "Lumo");
  EXPECT_EQ(TestAdverts::interstitial()->detail, "video advert, placement video");
  // This network has an advert loaded, so the one thing that keeps it off the screen is the Lumo
  // advert already showing.
  vungle.SetFill(true);
  vungle.LoadAd("p");
  vungle.PlayAd("p");
  EXPECT_EQ(TestAdverts::interstitial()->network, "Lumo") << "one advert at a time";

  facade->ShowInterstitial(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
  // No step has closed the Lumo advert, yet the banner appears: banners and interstitials are held
  // separately.
  facade->ShowBanner(AdNetwork::FacebookAudienceNetwork, BannerPosition::Top, BannerSize::SmartBanner);
  ASSERT_TRUE(TestAdverts::banner());
  EXPECT_TRUE(TestAdverts::banner()->top);
  facade->HideBanner(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
  EXPECT_FALSE(TestAdverts::banner());
}

TEST_F(TestAdvertScreen, TheBannerTakesNoTouchAndPausesNothing) {
  facade->ShowBanner(AdNetwork::FacebookAudienceNetwork, BannerPosition::Top, BannerSize::SmartBanner);
  const int updates = game->updates;
  // The tap lands inside the strip, yet both of its frames reach the game and the button behind
  // counts it.
  TapAt(TestAdvertView::BannerStrip(true).center());
  EXPECT_EQ(game->updates, updates + 2);
  EXPECT_EQ(taps, 1);
}

// The parameter picks how adverts are hidden: true turns presenting off in code, false leaves it
// on and turns adverts off through a settings file.
class Hidden : public TestAdvertScreen, public ::testing::WithParamInterface<bool> {};

// Off the screen (tests, headless runs) or switched off in the settings, the calls are recorded and
// nothing appears or pauses.
TEST_P(Hidden, CallsAreRecordedAndNothingIsShown) {
  const TempDir folder;
  const std::string settings = folder.File("services.json");
  if (GetParam()) {
    TestAdverts::SetPresenting(false);
  } else {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it. Fill stays on in the file, so an empty screen can't be put down
    // to a network with no advert.
    std::ofstream(settings) << R"({"testAdverts": {"show": false, "facebookFill": true}})";
    ASSERT_TRUE(ServiceSettings::Load(settings));
  }
  ShowFacebookInterstitial();
  facade->ShowBanner(AdNetwork::FacebookAudienceNetwork, BannerPosition::Top, BannerSize::SmartBanner);
  const int updates = game->updates;
  harness.Step();
  EXPECT_EQ(game->updates, updates + 1);
  EXPECT_FALSE(TestAdverts::interstitial());
  EXPECT_FALSE(TestAdverts::banner());
  EXPECT_TRUE(TestAdvertView::Build().empty());
  // The list must match exactly and in order; the SetFill call made during set-up leaves no entry
  // in it.
  EXPECT_THAT(facade->calls(), ElementsAre("LoadInterstitial(FacebookAudienceNetwork, default)",
                                           "ShowInterstitial(FacebookAudienceNetwork, default)",
                                           "ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)"));
}

INSTANTIATE_TEST_SUITE_P(Adverts, Hidden, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NoScreen" : "SwitchedOff"; });

TEST_F(TestAdvertScreen, TheStandInsTakeTheirTestModeFromTheShippedSettings) {
  LumoStandIn& lumo = LumoStandIn::Install();
  VungleStandIn& vungle = VungleStandIn::Install();
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  EXPECT_TRUE(lumo.IsSupported());
  EXPECT_FALSE(lumo.IsReady());
  EXPECT_TRUE(lumo.IsReady("video"));
  vungle.LoadAd("p");
  EXPECT_TRUE(vungle.IsAdvertAvailable("p"));
  facade.ShowBanner(AdNetwork::FacebookAudienceNetwork, BannerPosition::Top, BannerSize::SmartBanner);
  EXPECT_TRUE(TestAdverts::banner());
}
}  // namespace
