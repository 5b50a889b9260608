/*
 * Checks that a link or a guarded action goes through only after the digits asked for in words are
 * tapped. The fixture loads a scene with the gate and runs one frame; a test then asks through a
 * static method, steps a frame so that the panel shows, and taps keys or Close. Outcomes are read
 * from the recorded launcher calls, the panel, the owner's callbacks and the sounds played.
 */
#include "monetisation/ParentalGate.h"

#include <gmock/gmock.h>

#include <set>

#include "monetisation/BrioAdsManager.h"
#include "monetisation/MonetisationTest.h"
#include "platform/audio/AudioLog.h"
#include "platform/ui/Text.h"

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kGateScene = R"({"name": "Gate", "objects": [{"prefab": "Parental gate"}]})";

class Gate : public MonetisationTest {
 protected:
  void SetUp() override {
    MonetisationTest::SetUp();
    ASSERT_TRUE(harness.LoadJson(kGateScene));
    harness.Step();
    // Sound counts below are exact, so they start from an empty log.
    AudioLog::Clear();
  }
  bool PanelShown() { return Find("Parental gate/Gate")->activeInHierarchy(); }
  std::string Shown(const std::string& child) {
    return Find("Parental gate/Gate/Gate panel/" + child)->GetComponent<Text>()->text;
  }
};

TEST_F(Gate, AsksInWordsANewQuestionEachTime) {
  EXPECT_EQ(ParentalGate::QuestionFor({7, 2, 4}), "For a grown-up: tap seven, then two, then four");
  EXPECT_FALSE(PanelShown());
  std::set<std::vector<int>> seen;
  std::vector<int> previous;
  for (int i = 0; i < 8; ++i) {
    ParentalGate::OpenURL("https://example.com/" + std::to_string(i));
    harness.Step();
    ASSERT_TRUE(PanelShown());
    const std::vector<int> answer = ParentalGate::instance->answer();
    EXPECT_EQ(answer.size(), 3u);
    EXPECT_NE(answer, previous) << "a question never repeats the one before";
    EXPECT_EQ(Shown("Question"), ParentalGate::QuestionFor(answer));
    EXPECT_EQ(Shown("Question").find_first_of("0123456789"), std::string::npos) << "digits only as words";
    previous = answer;
    seen.insert(answer);
    // Closing ends the question without an answer, which is why no link has opened after the eight
    // rounds.
    Tap("Parental gate/Gate/Gate panel/Close");
  }
  // The comparison with the previous question alone would accept two questions taking turns, with
  // only 2 distinct answers in eight rounds; this asks for at least 5.
  EXPECT_GT(seen.size(), 4u);
  EXPECT_THAT(opened, IsEmpty());
}

TEST_F(Gate, TheRightDigitsOpenTheLinkAndAnythingElseOpensNothing) {
  ParentalGate::OpenURL("https://example.com/wrong");
  harness.Step();
  // Only the last digit is wrong, so an answer of 7, 2, 4 is tapped as 7, 2, 5. The gate closes
  // once the third digit is in.
  AnswerGate(false);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(AudioLog::Of("gate_wrong").size(), 1u);

  ParentalGate::OpenURL("https://example.com/closed");
  harness.Step();
  Tap("Parental gate/Gate/Gate panel/Key " + std::to_string(ParentalGate::instance->answer()[0]));
  EXPECT_EQ(Shown("Typed digits"), std::to_string(ParentalGate::instance->answer()[0]));
  Tap("Parental gate/Gate/Gate panel/Close");
  EXPECT_FALSE(PanelShown());
  EXPECT_THAT(opened, IsEmpty());

  ParentalGate::OpenURL("https://example.com/right");
  harness.Step();
  AnswerGate(true);
  EXPECT_FALSE(PanelShown());
  EXPECT_THAT(opened, ElementsAre("https://example.com/right"));
  EXPECT_EQ(AudioLog::Of("gate_digit_tap").size(), 7u) << "3 wrong, 1 before closing, 3 right";
  EXPECT_EQ(AudioLog::Of("gate_wrong").size(), 1u);
}

TEST_F(Gate, AnswersGoOnlyToAnOwnerStillAlive) {
  GameObject* asker = GameObject::Create("Asker");
  Component* owner = asker->AddComponent<Component>();
  std::vector<std::string> heard;
  ParentalGate::Ask(owner, [&] { heard.push_back("passed"); }, [&] { heard.push_back("failed"); });
  harness.Step();
  AnswerGate(true);
  ParentalGate::Ask(owner, [&] { heard.push_back("passed"); }, [&] { heard.push_back("failed"); });
  harness.Step();
  GameObject::Destroy(asker);
  // This frame lets the destruction take effect before the answer. The right digits then reach
  // neither callback, so the one "passed" comes from the first question.
  harness.Step();
  AnswerGate(true);
  EXPECT_THAT(heard, ElementsAre("passed"));
}

TEST_F(Gate, WithoutAGateNothingOpens) {
  ASSERT_TRUE(harness.LoadJson(R"({"name": "Empty", "objects": []})"));
  harness.Step();
  BrioAdsManager::appURL = "com.playtown.game";
  BrioAdsManager::RateUs();
  ParentalGate::OpenURL("https://example.com/");
  harness.Step();
  EXPECT_THAT(opened, IsEmpty());
  // One line comes from RateUs and one from OpenURL.
  EXPECT_EQ(LogCount("Parental gate: there is none in this scene"), 2);
}

TEST_F(Gate, RateUsOpensTheStoreApplicationsPageOnceAGrownUpAnswers) {
  BrioAdsManager::appURL = "com.example.rated";
  BrioAdsManager::RateUs();
  harness.Step();
  EXPECT_THAT(opened, IsEmpty());
  AnswerGate(true);
  EXPECT_THAT(opened, ElementsAre("market://details?id=com.example.rated"));
}
}  // namespace
