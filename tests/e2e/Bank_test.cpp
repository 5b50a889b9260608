/*
 * Plays the bank's cash machine with the finger and checks what it shows, gives out and blocks. A
 * withdrawal has a fixed order: open the machine, drag the card into its slot, type an amount,
 * press OK, wait for the lock to drop, then tap the tray. The fixture's helpers do these steps
 * with real presses and read the results from the pop-up's state, the display, the log lines and
 * the sounds. The later tests look at the hall around the machine: what takes a press while it is
 * open, and where the camera stands.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "characters/CharacterBarController.h"
#include "e2e/PopUpScene.h"
#include "platform/anim/Animator.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "props/CashCounter.h"

namespace {
constexpr const char* kAtm = "Pop-ups/ATM";
// Where the card lies while it is out of the machine; a card let go away from the slot and a card
// given back by Cancel both end here.
const Vector2 kCardRest{1.44f, -2.75f};

// The bank as it ships, its cash machine used with the finger.
class Bank : public PopUpScene {
 protected:
  // The base fixture has to be set up before the scene is entered.
  void SetUp() override {
    PopUpScene::SetUp();
    Enter("3. ATM Scene");
  }
  std::string Atm(const std::string& part) { return std::string(kAtm) + "/" + part; }
  void OpenTheMachine() {
    TapOn("Hall/Cash machine");
    // A failed ASSERT in a helper returns from the helper only; the test that called it runs on.
    ASSERT_TRUE(PopUp().popupOn);
  }
  GameObject& Card() { return *Find(Atm("Card")); }
  Vector2 CardAt() { return At(Atm("Card")); }
  // Drags the card up from its place in small steps until the slot takes it, lets go, and waits
  // for it to be drawn in.
  void InsertTheCard() {
    ASSERT_TRUE(harness.PressWorld(CardAt()));
    // The pop-up lets go of selectedItem when the slot takes the card, which ends the loop; y < 0
    // ends it if the slot never does.
    for (float y = kCardRest.y; PopUp().selectedItem && y < 0; y += 0.1f) harness.MoveWorld({kCardRest.x, y});
    harness.Release();
    // The card first rests in the slot for the pause, then is drawn in by the tween; one more
    // frame lets that finish.
    harness.Step(kPause + kTween + 1);
    ASSERT_TRUE(PopUp().cardInserted);
  }
  // One tap for each character: "80" taps "Key 8", then "Key 0".
  void Type(const std::string& keys) {
    for (char key : keys) TapOn(Atm(std::string("Key ") + key));
  }
  void PressKey(const std::string& option) { TapOn(Atm(option)); }
  std::string Display() { return harness.Find<Text>("ATM display/Display")->text; }
  int DisplaySize() { return harness.Find<Text>("ATM display/Display")->fontSize; }
  // The prompt is a child of the display, so it also counts as hidden while the display is off.
  bool PromptShown() { return Find("ATM display/Display/Prompt")->activeInHierarchy(); }
  // Steps until the machine's lock is down.
  int UntilUnlocked() { return StepUntil([&] { return !PopUp().stop; }, 3000); }
  static std::string Picture(const Ref<GameObject>& o) { return o->GetComponent<SpriteRenderer>()->sprite->name; }
  // Counts whole lines that are equal, not lines that contain the text, so "0" does not match "10
  // Note Generated".
  static int Lines(const std::string& line) {
    return static_cast<int>(std::count(Debug::Lines().begin(), Debug::Lines().end(), line));
  }
  static void ExpectAt(Vector2 at, Vector2 expected) {
    EXPECT_NEAR(at.x, expected.x, 1e-4);
    EXPECT_NEAR(at.y, expected.y, 1e-4);
  }
};

// One amount and what it should give. notes and falls run side by side: falls[i] is how far below
// its starting place note i comes to rest. In the table below the fall goes with the kind of note,
// 1.2 for a 50, 1.0 for a 20 and 0.8 for a 10, also when no 50 comes first.
struct Withdrawal {
  const char* typed;
  std::vector<std::string> notes;  // pictures, in the order they come out
  std::vector<float> falls;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter in its
// messages; it has to stay in the namespace of Withdrawal.
void PrintTo(const Withdrawal& w, std::ostream* os) { *os << w.typed; }

// Adds GetParam to the Bank fixture, so that the one test body runs for each amount with all of
// Bank's helpers.
class BankWithdrawal : public Bank, public ::testing::WithParamInterface<Withdrawal> {};

// Greedy, largest first, one note every 1.4 s; each smaller note falls 0.2 less far than the one
// before, so the notes hang side by side from the slot, and notes of one kind land together.
TEST_P(BankWithdrawal, NotesComeOutLargestFirstOneEveryPointFourSeconds) {
  const Withdrawal& w = GetParam();
  OpenTheMachine();
  InsertTheCard();
  Type(w.typed);
  // The log counts below must cover this withdrawal alone.
  Debug::ClearLines();
  PressKey("BTN Ok");
  ASSERT_EQ(PopUp().notes.size(), 1u) << "the first note at the press";
  // The frame each note appeared in, counted from the press; the first one is there at frame 0.
  std::vector<int> appeared{0};
  // The lock stays on until the last note is out; 3000 frames end the loop if it never drops.
  for (int frame = 1; PopUp().stop && frame < 3000; ++frame) {
    size_t before = PopUp().notes.size();
    harness.Step();
    if (PopUp().notes.size() > before) appeared.push_back(frame);
  }
  ASSERT_EQ(appeared.size(), w.notes.size());
  // 1.4 s at 60 frames a second is 84 frames, give or take one for rounding.
  for (size_t i = 1; i < appeared.size(); ++i) EXPECT_NEAR(appeared[i] - appeared[i - 1], 84, 1) << "note " << i;

  std::vector<std::string> pictures;
  for (size_t i = 0; i < PopUp().notes.size(); ++i) {
    const Ref<GameObject>& note = PopUp().notes[i];
    pictures.push_back(Picture(note));
    // The part after the underscore: "bank/note_50" gives "50", and "Note 50" is the object its
    // fall is measured from.
    std::string kind = Picture(note).substr(Picture(note).find('_') + 1);
    Vector2 from = At(Atm("Note " + kind));
    EXPECT_NEAR(note->transform.position().x, from.x, 1e-4);
    EXPECT_NEAR(note->transform.position().y, from.y - w.falls[i], 1e-4) << pictures.back();
    EXPECT_EQ(note->parent(), Find(kAtm));
  }
  EXPECT_EQ(pictures, w.notes);
  EXPECT_EQ(Heard("cash_note_out"), w.notes.size());
  EXPECT_EQ(Lines("Generate Cash"), 1);
  // Kinds that should not come out are checked too: for 30 the line for a 50 must appear 0 times.
  for (std::string kind : {"50", "20", "10"})
    EXPECT_EQ(Lines(kind + " Note Generated"), std::count(w.notes.begin(), w.notes.end(), "bank/note_" + kind)) << kind;
  // 80 goes down by 50, 20 and 10 to 0, and that last total is logged once.
  EXPECT_EQ(Lines("0"), 1) << "the total left, down to nothing";
  EXPECT_FALSE(PopUp().moneyTaken) << "the cash waits in the tray";
  EXPECT_TRUE(PopUp().cardInserted) << "a withdrawal keeps the card in";
}

// The generator names the cases Of80, Of30, Of120 and Of10; test names may hold only letters and
// digits, so typed has to stay plain digits.
INSTANTIATE_TEST_SUITE_P(Amounts, BankWithdrawal,
                         ::testing::Values(Withdrawal{"80", {"bank/note_50", "bank/note_20", "bank/note_10"}, {1.2f, 1.0f, 0.8f}},
                                           Withdrawal{"30", {"bank/note_20", "bank/note_10"}, {1.0f, 0.8f}},
                                           Withdrawal{"120", {"bank/note_50", "bank/note_50", "bank/note_20"}, {1.2f, 1.2f, 1.0f}},
                                           Withdrawal{"10", {"bank/note_10"}, {0.8f}}),
                         [](const auto& info) { return std::string("Of") + info.param.typed; });

TEST_F(Bank, TakingTheCashSaysThankYouThenAsksAgainAndTheNextWithdrawalStartsFromTheTop) {
  OpenTheMachine();
  InsertTheCard();
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(Heard("card_insert"), 1u);
  Type("80");
  PressKey("BTN Ok");
  UntilUnlocked();
  // A copy, because the tap on the tray empties the pop-up's own list; the Refs in it then tell
  // whether the notes were destroyed.
  std::vector<Ref<GameObject>> taken = PopUp().notes;
  ASSERT_EQ(taken.size(), 3u);

  TapOn(Atm("Cash tray"));
  EXPECT_EQ(Display(), "Thank You");
  EXPECT_EQ(DisplaySize(), 16);
  EXPECT_TRUE(PopUp().notes.empty());
  EXPECT_EQ(Heard("chime"), 1u);
  harness.Step();
  for (auto& note : taken) EXPECT_FALSE(note) << "the notes taken are gone";
  TapOn(Atm("Key 5"));
  EXPECT_EQ(Display(), "Thank You") << "the keys wait";
  harness.Step(kPause - 6);  // 0.8 s from the tap, of which four frames are gone
  EXPECT_EQ(Display(), "Thank You");
  // Four frames and kPause - 6 make two less than the pause; these two complete it, and the
  // display clears.
  harness.Step(2);
  EXPECT_EQ(Display(), "");
  EXPECT_TRUE(PromptShown());
  EXPECT_EQ(DisplaySize(), 32);
  EXPECT_FALSE(PopUp().stop);
  EXPECT_TRUE(PopUp().cardInserted) << "the card is still in";

  Type("50");
  PressKey("BTN Ok");
  harness.Step(kTween + 1);
  ASSERT_EQ(PopUp().notes.size(), 1u);
  // The full 1.2 of a first 50: the shorter falls of the last withdrawal are not carried over.
  EXPECT_NEAR(PopUp().notes[0]->transform.position().y, At(Atm("Note 50")).y - 1.2f, 1e-4) << "from the top again";
}

TEST_F(Bank, OkWithNothingTypedOrAnAmountNotInTensDoesNothing) {
  OpenTheMachine();
  InsertTheCard();
  PressKey("BTN Ok");
  // Long enough for a delayed note or lock to show itself before the checks that nothing happened.
  harness.Step(kPause + kTween);
  EXPECT_TRUE(PopUp().notes.empty());
  EXPECT_EQ(Lines("Generate Cash"), 0);
  EXPECT_FALSE(PopUp().stop);
  EXPECT_TRUE(PopUp().moneyTaken);

  Type("5");
  PressKey("BTN Ok");
  harness.Step(kPause + kTween);
  EXPECT_TRUE(PopUp().notes.empty());
  EXPECT_EQ(Display(), "5") << "the digits stay";
  // The 5 was kept, so this makes it 50, an amount in tens.
  Type("0");
  PressKey("BTN Ok");
  harness.Step(kTween + 1);
  EXPECT_EQ(PopUp().notes.size(), 1u) << "50 is fine";
}

TEST_F(Bank, EveryKeyTypesItsOwnDigitAFirstZeroIsReplacedAndTheLimitHolds) {
  OpenTheMachine();
  // Without the card a key neither types nor clicks, so this press is not among the five clicks
  // counted later.
  Type("1");
  EXPECT_EQ(Display(), "") << "no card, no keys";
  EXPECT_EQ(Heard("keypad_press_2"), 0u);
  InsertTheCard();

  Type("0");
  EXPECT_EQ(Display(), "0");
  EXPECT_FALSE(PromptShown());
  Type("1");
  EXPECT_EQ(Display(), "1");
  Type("23");
  EXPECT_EQ(Display(), "123") << "the zero replaced takes no place of the three";
  Type("4");
  EXPECT_EQ(Display(), "123") << "three digits at most";
  // The keys 0, 1, 2, 3 and 4: the 4 that found no room clicks as well.
  EXPECT_EQ(Heard("keypad_press_2"), 5u) << "every key clicks";

  PressKey("BTN Clear");
  EXPECT_EQ(Display(), "");
  EXPECT_TRUE(PromptShown());
  EXPECT_FALSE(PopUp().stop);
  Type("908");
  EXPECT_EQ(Display(), "908") << "a zero typed later stays";
}

TEST_F(Bank, CancelClearsTheDisplayAndGivesTheCardBackAfterAPause) {
  OpenTheMachine();
  InsertTheCard();
  // Where the card lies once drawn in; it must not have moved from here until the pause is over.
  Vector2 in = CardAt();
  Type("40");
  PressKey("BTN Cancel");
  EXPECT_EQ(Display(), "");
  EXPECT_FALSE(PromptShown());
  EXPECT_TRUE(PopUp().stop);
  harness.Step(kPause - 2);
  EXPECT_EQ(CardAt(), in) << "still in during the pause";
  // The two frames left of the pause, the whole tween and two to spare.
  harness.Step(kTween + 4);
  ExpectAt(CardAt(), kCardRest);
  EXPECT_FALSE(PopUp().cardInserted);
  EXPECT_FALSE(PopUp().stop);
  Type("2");
  EXPECT_EQ(Display(), "") << "the keys wait for the card";
  InsertTheCard();
  Type("2");
  // Only the new digit: the 40 typed before Cancel is not kept.
  EXPECT_EQ(Display(), "2") << "typing starts afresh";
}

TEST_F(Bank, TheSlotTakesTheCardAsSoonAsTheyTouchAndACardLetGoElsewhereGoesBack) {
  OpenTheMachine();
  Drag(CardAt(), {-3, 1});
  ExpectAt(CardAt(), kCardRest);
  EXPECT_EQ(Card().GetComponent<SpriteRenderer>()->sortingLayerName, "PopUp_Layer");
  EXPECT_FALSE(PopUp().stop);

  ASSERT_TRUE(harness.PressWorld(kCardRest));
  EXPECT_EQ(Card().GetComponent<SpriteRenderer>()->sortingLayerName, "Drag_Layer");
  Bounds slot = Find(Atm("Card slot"))->GetComponent<BoxCollider2D>()->bounds();
  // Raises the card in steps of 0.05 until its top edge is no more than one step below the slot.
  // It is not touching yet, and the next step closes the gap.
  float y = kCardRest.y;
  while (Card().GetComponent<SpriteRenderer>()->bounds().max().y < slot.min().y - 0.05f) harness.MoveWorld({kCardRest.x, y += 0.05f});
  ASSERT_TRUE(PopUp().selectedItem) << "not touching yet";
  harness.MoveWorld({kCardRest.x, y += 0.05f});
  EXPECT_FALSE(PopUp().selectedItem) << "taken while the finger is still down";
  // The slot puts the card at its own place, whatever the finger's position at that moment.
  ExpectAt(CardAt(), {1.44f, -1.18f});
  EXPECT_EQ(Card().GetComponent<SpriteRenderer>()->sortingLayerName, "PopUp_Layer");
  harness.MoveWorld({3, 2});
  ExpectAt(CardAt(), {1.44f, -1.18f});  // the finger no longer moves it
  harness.Release();
  harness.Step(kPause);
  EXPECT_EQ(Heard("card_insert"), 1u);
  harness.Step(kTween);
  // From the slot's -1.18 the tween lifts the card 1.2, to 0.02.
  EXPECT_NEAR(CardAt().y, -1.18f + 1.2f, 1e-4) << "drawn in, under the reader";
  EXPECT_TRUE(PromptShown());
}

TEST_F(Bank, ClosingAndReopeningKeepsTheMachinesState) {
  OpenTheMachine();
  InsertTheCard();
  Type("30");
  PressKey("BTN Ok");
  // The second note is due about 84 frames after the press, so at 10 the lock is still on and the
  // close button must do nothing.
  harness.Step(10);
  TapOn(Atm("Close"));
  EXPECT_TRUE(PopUp().popupOn) << "not while notes are coming out";
  UntilUnlocked();

  TapOn(Atm("Close"));
  EXPECT_FALSE(PopUp().popupOn);
  EXPECT_FALSE(Find(kAtm)->activeSelf());
  // The display hangs under "ATM display", not under the panel, so it has to be hidden and shown
  // along with it.
  EXPECT_FALSE(Find("ATM display/Display")->activeSelf());
  harness.Step(5);
  OpenTheMachine();
  EXPECT_TRUE(Find("ATM display/Display")->activeSelf());
  // 30 came out as a 20 and a 10.
  EXPECT_EQ(PopUp().notes.size(), 2u) << "the cash still waits";
  EXPECT_TRUE(PopUp().cardInserted);
  TapOn(Atm("Cash tray"));
  EXPECT_EQ(Display(), "Thank You");
}

// A person stands on the floor beside the panel, the counting machine and a coin show at its
// edges: while the cash machine is open none of them, nor the camera, the door or the buttons,
// takes a press; closed again, all of them do.
TEST_F(Bank, NothingBehindThePopUpReactsWhileItIsOpenAndAllOfItAfter) {
  Click("Character bar button/Button");
  harness.Step(50);
  GameObject* nana = Find("Main Camera/Character bar/Point 2/Nana");
  // People are gripped at the middle of their collider, not at their pivot.
  Vector3 grip = nana->GetComponent<Collider2D>()->bounds().center;
  Drag({grip.x, grip.y}, {-7.7f, -2.4f}, 12);
  harness.Step(50);
  ASSERT_EQ(nana->parent(), nullptr) << "on the floor";
  Vector2 person = Middle(nana->path());

  OpenTheMachine();
  harness.Step(50);
  for (const char* button : {"Scene flow canvas/Return", "Scene flow canvas/Home", "Character bar button/Button"})
    EXPECT_FALSE(Find(button)->activeInHierarchy()) << button;
  EXPECT_FALSE(CharacterBarController::instance->isCharacterPanelOpen);
  // Only sounds made while the machine is open may count below.
  AudioLog::Clear();

  Tap(person);
  harness.Step(10);
  EXPECT_FALSE(ItemMover::selectedItem);
  EXPECT_EQ(Middle(nana->path()), person);
  TapOn("Hall/Counter/Counting machine");
  harness.Step(40);
  EXPECT_FALSE(harness.Find<CashCounter>("Hall/Counter/Counting machine")->machineUsed);
  EXPECT_EQ(Heard("coin_clink"), 0u);
  Tap({5.1f, -3.9f});
  EXPECT_FALSE(ItemMover::selectedItem) << "the coin stays";
  Tap({-8.8f, -1.0f});
  harness.Step(5);
  // The door's animator is enabled only once the door is set to open, so it serves as the sign
  // that the tap got through.
  EXPECT_FALSE(harness.Find<Animator>("Props/Door")->enabled()) << "the door stays shut";
  float camera = CameraX();
  Drag({-6, 3.5f}, {-1, 3.5f});
  EXPECT_EQ(CameraX(), camera);
  EXPECT_TRUE(PopUp().popupOn);

  // Closed by a press that lingers and slides: the camera stays where it is.
  Vector2 close = Middle(Atm("Close"));
  ASSERT_TRUE(harness.PressWorld(close));
  // The machine closes on the press, not on the release, so the same finger is still down while
  // the hall takes presses again.
  EXPECT_FALSE(PopUp().popupOn);
  for (const char* button : {"Scene flow canvas/Return", "Scene flow canvas/Home", "Character bar button/Button"})
    EXPECT_TRUE(Find(button)->activeInHierarchy()) << button;
  // Slides 2 units to the left in five moves, enough to pan the hall if this press were passed on
  // to the camera.
  for (int i = 1; i <= 5; ++i) harness.MoveWorld(close - Vector2{0.4f * i, 0});
  harness.Release();
  EXPECT_EQ(CameraX(), camera) << "the press that closed it pans nothing";
  harness.Step(10);  // the item mover's 0.1 s after a release
  ASSERT_TRUE(harness.PressWorld(person));
  EXPECT_EQ(ItemMover::selectedItem.get(), nana);
  harness.Release();
  harness.Step(50);
  TapOn("Hall/Counter/Counting machine");
  harness.Step(40);
  EXPECT_TRUE(harness.Find<CashCounter>("Hall/Counter/Counting machine")->tokenTaken);
  Drag({3, 3.5f}, {-1, 3.5f});
  // A drag of 4 to the left moves the camera to the right, as it did not while the machine was
  // open.
  EXPECT_GT(CameraX(), camera + 1) << "the hall pans again";
}

TEST_F(Bank, APressOnAPersonInFrontOfTheMachineTakesThePerson) {
  Click("Character bar button/Button");
  harness.Step(50);
  GameObject* sam = Find("Main Camera/Character bar/Point 3/Sam");
  Vector3 grip = sam->GetComponent<Collider2D>()->bounds().center;
  Drag({grip.x, grip.y}, {2.5f, -2.2f}, 12);
  harness.Step(50);
  Vector2 person = Middle(sam->path());
  // The middle of the person has to lie inside the machine's own collider, or the press would not
  // have to choose between the two.
  ASSERT_TRUE(Find("Hall/Cash machine")->GetComponent<Collider2D>()->bounds().Contains({person.x, person.y, 0}));
  ASSERT_TRUE(harness.PressWorld(person));
  EXPECT_EQ(ItemMover::selectedItem.get(), sam);
  EXPECT_FALSE(PopUp().popupOn);
  harness.Release();
}

// The panel is drawn for the camera at its centre: opened from anywhere along the hall it is
// brought there, and on a 4:3 screen the whole panel and its close button still show.
TEST_F(Bank, ThePanelOpensWholeOnTheScreenWhereverTheCameraWas) {
  Screen::width = 1024;
  Screen::height = 768;
  harness.Step();
  // Pans the camera away from the centre first, so that the 0 after opening is the machine's
  // doing.
  Drag({6, 3.5f}, {3, 3.5f});
  ASSERT_GT(CameraX(), 2);
  OpenTheMachine();
  EXPECT_EQ(CameraX(), 0);
  harness.Step();
  Camera* camera = Camera::main();
  auto onScreen = [&](Vector3 world) {
    Vector3 s = camera->WorldToScreenPoint(world);
    return s.x >= 0 && s.x <= Screen::width && s.y >= 0 && s.y <= Screen::height;
  };
  Bounds panel = Find(Atm("Panel"))->GetComponent<SpriteRenderer>()->bounds();
  // The bounds are an upright box, so with its lowest and highest corners on the screen all of it
  // is.
  EXPECT_TRUE(onScreen(panel.min()) && onScreen(panel.max()));
  EXPECT_TRUE(onScreen(Find(Atm("Close"))->GetComponent<Collider2D>()->bounds().max()));
  // The display lies over the screen in the art.
  Rect display = RectTransform::ScreenRectOf(*Find("ATM display/Display"));
  Vector3 screen = camera->WorldToScreenPoint(Find(Atm("Screen"))->transform.position());
  // The middle of the display must match the middle of the drawn screen to within a pixel.
  EXPECT_NEAR(display.x + display.width / 2, screen.x, 1);
  EXPECT_NEAR(display.y + display.height / 2, screen.y, 1);
  // 172 / 32 is 5.375 world units, turned into pixels by the camera's scale; the 32 is a float
  // because whole-number division would give 5.
  EXPECT_NEAR(display.width, 172 / 32.0f * camera->pixelsPerUnit(), 1);
}
}  // namespace
