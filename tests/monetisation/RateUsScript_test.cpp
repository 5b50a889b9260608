/*
 * Plays the rating prompt in its loaded scene and checks pop-up, dimmer, time scale and stored
 * rating flag after a given number of frames or a tap. Open loads the scene and steps past the
 * fade-in; a test then taps Rate or Later, and AnswerGate settles the parental gate that Rate
 * raises. Settings must be stored before Open, and WatchTheStore must run before the tap whose
 * launch it records. Settings outlive a scene load within a test, so a second Open stands for the
 * next start of the game.
 */
#include "monetisation/RateUsScript.h"

#include <gmock/gmock.h>

#include "monetisation/MonetisationTest.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kPopUp = "Rate us prompt/Rate panel";

class RatePrompt : public MonetisationTest {
 protected:
  // The prompt's scene, started and stepped until the dimmer has faded in.
  void Open() {
    ASSERT_TRUE(harness.Load(Fixture("Rate us")));
    // The extra frame carries the scene past the half-second fade, because the pop-up appears once
    // the fade has ended.
    harness.Step(Frames(0.5f) + 1);
  }
  bool PopUpShown() { return Find(kPopUp)->activeInHierarchy(); }
  Image* Dimmer() { return Find("Rate us prompt/Dimmer")->GetComponent<Image>().get(); }
  // Records whether the game counted as rated when the store was asked to open.
  void WatchTheStore() {
    Application::SetLauncher([this](const std::vector<std::string>& argv) {
      // The flag is read inside the launcher, at the moment of the launch, so the recorded text
      // shows the order of storing and opening. Reading it after the tap could not tell the two
      // orders apart.
      opened.push_back(argv.back() + (SettingsStore::GetInt("IsWeRated") == 1 ? " (rated)" : " (not rated)"));
      return true;
    });
  }
};

TEST_F(RatePrompt, FadesInWhileTheGameRunsThenPausesIt) {
  ASSERT_TRUE(harness.Load(Fixture("Rate us")));
  harness.Step(Frames(0.25f));
  EXPECT_FALSE(PopUpShown());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(Dimmer()->raycastTarget);
  // A loose bound halfway through shows that the fade has begun without fixing its curve.
  EXPECT_GT(Dimmer()->color.a, 0.1f);
  harness.Step(Frames(0.25f) + 1);
  EXPECT_TRUE(PopUpShown());
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_FLOAT_EQ(Dimmer()->color.a, 0.5f);
}

struct Skip {
  const char* name;
  int rated;  // -1: never stored
  NetworkReachability network;
};

// The parameter comes in through WithParamInterface because RatePrompt already brings the test
// base class; TestWithParam would add a second one.
class RatePromptSkipped : public RatePrompt, public ::testing::WithParamInterface<Skip> {};

TEST_P(RatePromptSkipped, StaysClosed) {
  // A negative value leaves the key absent, so the offline case depends on the network alone.
  if (GetParam().rated >= 0) {
    ASSERT_TRUE(SettingsStore::SetInt("IsWeRated", GetParam().rated));
  }
  Reachability::SetOverride(GetParam().network);
  Open();
  EXPECT_FALSE(PopUpShown());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Dimmer()->raycastTarget);
  EXPECT_FLOAT_EQ(Dimmer()->color.a, 0);
}

INSTANTIATE_TEST_SUITE_P(Prompt, RatePromptSkipped,
                         ::testing::Values(Skip{"AlreadyRated", 1, NetworkReachability::ReachableViaLocalAreaNetwork},
                                           Skip{"Offline", -1, NetworkReachability::NotReachable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatePrompt, RateMarksTheGameRatedBeforeTheStoreOpensOnceTheGateIsPassed) {
  WatchTheStore();
  Open();
  Tap(kPopUp + std::string("/Rate"));
  EXPECT_TRUE(ParentalGate::instance->isAsking());
  EXPECT_EQ(Time::timeScale, 0) << "still paused while a grown-up answers";
  EXPECT_THAT(opened, IsEmpty());
  AnswerGate(true);

  EXPECT_THAT(opened, ElementsAre("market://details?id=com.playtown.game (rated)"));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(PopUpShown());
  EXPECT_FALSE(Dimmer()->raycastTarget);
  harness.Step(Frames(0.5f));
  EXPECT_FLOAT_EQ(Dimmer()->color.a, 0);

  Open();
  EXPECT_FALSE(PopUpShown()) << "never offered again";
}

TEST_F(RatePrompt, AFailedGateActsAsLater) {
  WatchTheStore();
  Open();
  Tap(kPopUp + std::string("/Rate"));
  AnswerGate(false);
  EXPECT_THAT(opened, IsEmpty());
  // HasKey is stricter than reading the value: even a stored 0 would fail here.
  EXPECT_FALSE(SettingsStore::HasKey("IsWeRated"));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(PopUpShown());

  Open();
  EXPECT_TRUE(PopUpShown()) << "offered again at the next start";
}

TEST_F(RatePrompt, LaterRestoresTimeAndStoresNothing) {
  Open();
  Tap(kPopUp + std::string("/Later"));
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(PopUpShown());
  EXPECT_FALSE(SettingsStore::HasKey("IsWeRated"));
  EXPECT_FALSE(ParentalGate::instance->isAsking());
  EXPECT_THAT(opened, IsEmpty());
}
}  // namespace
