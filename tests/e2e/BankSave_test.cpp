#include <gmock/gmock.h>

#include "e2e/SceneSave.h"
#include "games/ShowPopUp.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/SceneManager.h"

namespace {
// The bank as it ships, saved and entered again.
class BankSave : public SceneSave {
 protected:
  BankSave() : SceneSave("3. ATM Scene") {}
};

// What the child left stays; the cash machine, which keeps nothing, starts afresh.
TEST_F(BankSave, PlayedSavedAndEnteredAgainTheBankIsAsItWasLeftAndTheMachineAsNew) {
  // A person on the seats with a coin in his hand, another by the machine, the piggy bank on the
  // floor and the other coin on its seat, the card in the machine, the hall panned a little.
  PressTheBarsButton();
  GameObject* sam = Person("Sam");
  GameObject* seat = Find("Hall/Seats/Seat 2");
  Carry(sam, {seat->transform.position().x, seat->transform.position().y + 0.2f});
  harness.Step(kSettleFrames);
  ASSERT_EQ(sam->parent(), seat);
  Carry(Person("Mia"), {0.4f, -3.0f});
  harness.Step(kSettleFrames);
  PressTheBarsButton();
  GameObject* right = sam->GetComponent<CharacterManager>()->arrayOfHands[1].get();
  GameObject* coin = Find("Coin 1");
  Carry(coin, {right->transform.position().x, right->transform.position().y});
  harness.Step(kSettleFrames);
  ASSERT_EQ(coin->parent(), CharacterManager::HoldingPoint(right));
  Carry(Find("Hall/Seats/Seat 3/Piggy bank"), {-6.5f, -3.4f});
  GameObject* seat3 = Find("Hall/Seats/Seat 3");
  GameObject* coin2 = Find("Coin 2");
  Carry(coin2, {seat3->transform.position().x, seat3->transform.position().y + 0.2f});
  harness.Step(kSettleFrames);
  ASSERT_EQ(coin2->parent(), seat3);
  Tap(Find("Hall/Cash machine"));
  ShowPopUp& atm = *harness.Find<ShowPopUp>("Pop-ups");
  ASSERT_TRUE(atm.popupOn);
  GameObject* card = Find("Pop-ups/ATM/Card");
  ASSERT_TRUE(harness.PressWorld({card->transform.position().x, card->transform.position().y}));
  for (float y = -2.75f; atm.selectedItem && y < 0; y += 0.1f) harness.MoveWorld({1.44f, y});
  harness.Release();
  harness.Step(90);
  ASSERT_TRUE(atm.cardInserted);
  Camera::main()->transform().SetPosition({-1.5f, 0, -10});

  Saver().SaveTheState();
  harness.Step(kSlideFrames);
  auto before = SeenNow();

  EnterAgain();
  ExpectSame(SeenNow(), before);
  GameObject* back = Find("Hall/Seats/Seat 2/Sam");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->GetComponent<Animator>()->IsInState("Sit")) << "seated again";
  ShowPopUp& again = *harness.Find<ShowPopUp>("Pop-ups");
  EXPECT_FALSE(again.popupOn);
  EXPECT_FALSE(Find("Pop-ups/ATM")->activeSelf());
  EXPECT_FALSE(again.cardInserted);
  EXPECT_EQ(Find("Pop-ups/ATM/Card")->transform.position(), Vector3(1.44f, -2.75f, 0)) << "the card out";
}

// The back key leaves the bank with the cash machine open, which holds everything behind it
// still: the bank is saved as it stands without the machine's hold, so that all of it can be
// dragged again on the next visit.
TEST_F(BankSave, LeftByTheBackKeyWithTheMachineOpenEverythingCanBeDraggedAgain) {
  auto before = SeenNow();
  Tap(Find("Hall/Cash machine"));
  ASSERT_TRUE(harness.Find<ShowPopUp>("Pop-ups")->popupOn);
  AudioLog::Clear();
  harness.Back();
  harness.Step(5);
  ASSERT_EQ(SceneManager::activeSceneName(), "2. OutsideScene");
  EXPECT_EQ(AudioLog::Of("button_click").size(), 0u) << "closed before saving without a click";

  EnterAgain();
  ExpectSame(SeenNow(), before);
  Carry(Find("Coin 1"), {-5, -3.5f});
  EXPECT_EQ(Find("Coin 1")->parent(), nullptr);
}
}  // namespace
