#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "characters/CharacterManager.h"
#include "e2e/Driving.h"
#include "flow/MainMenu.h"
#include "flow/MainScene.h"
#include "games/BathroomScript.h"
#include "games/DartGameScript.h"
#include "games/ShowPopUp.h"
#include "persistence/StateSaverAndLoader.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/InputFeed.h"
#include "platform/camera/Camera.h"
#include "platform/core/Random.h"
#include "platform/net/Application.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "statics/LoadingSceneStatics.h"
#include "statics/SceneReturnScriptStatics.h"

namespace {
using ::testing::ElementsAre;

// A child's trips through the game as it ships: the menu, the loading screen, the street, into
// the office, the bank and the bathroom through their doors and back, by car into the car park,
// the darts, home to the menu, and the exit question.
class Tour : public Driving {
 protected:
  bool Shown(const std::string& path) { return harness.Find(path)->activeSelf(); }
  void Tap(Vector2 world) { Driving::Tap({world.x, world.y, 0}); }
  void TapOn(const std::string& path) {
    Vector3 c = harness.Find<Collider2D>(path)->bounds().center;
    Tap({c.x, c.y});
  }
  Vector2 At(const std::string& path) {
    Vector3 p = harness.Find(path)->transform.position();
    return {p.x, p.y};
  }
  void Drag(Vector2 from, Vector2 to) {
    ASSERT_TRUE(harness.PressWorld(from));
    for (int i = 1; i <= 8; ++i) harness.MoveWorld(from + (to - from) * (i / 8.0f));
    harness.Release();
  }
  // Presses the middle of the object's collider, drags it until its pivot is at `to`, lets go
  // and lets it settle.
  void Carry(GameObject* object, Vector3 to) {
    Vector3 grip = object->GetComponent<Collider2D>()->bounds().center;
    Vector3 end = to + (grip - object->transform.position());
    ASSERT_TRUE(harness.PressWorld({grip.x, grip.y}));
    for (int i = 1; i <= 12; ++i) {
      Vector3 at = Vector3::Lerp(grip, end, i / 12.0f);
      harness.MoveWorld({at.x, at.y});
    }
    harness.Release();
    harness.Step(40);
  }
  // Opens the character bar, carries `person` out of it onto the point at `seat`, and closes
  // the bar again: the person.
  using Driving::SeatFromTheBar;  // onto the car's seat
  GameObject* SeatFromTheBar(const std::string& person, const std::string& seat) {
    Click("Character bar button/Button");
    harness.Step(50);
    GameObject* found = nullptr;
    for (CharacterManager* c : GameObject::FindObjectsOfType<CharacterManager>())
      if (c->gameObject()->name == person) found = c->gameObject();
    if (found) Carry(found, harness.Find(seat)->transform.position());
    Click("Character bar button/Button");
    harness.Step(50);
    return found;
  }
  // What the child sees of a saved play scene: every saved thing's place, parent, depth, flags,
  // the switches, the state changers and how far the scene is panned.
  static std::vector<std::string> AsSeen() {
    auto& saver = static_cast<StateSaverAndLoader&>(*StateSaverAndLoader::instance);
    auto round = [](float v) { return std::to_string(std::lround(v * 1000)); };
    std::vector<std::string> seen;
    for (auto& item : saver.arrayOfObjectStateToSave) {
      GameObject* o = item->gameObject();
      Vector3 at = o->transform.localPosition();
      seen.push_back(o->path() + " at " + round(at.x) + "," + round(at.y) + " order " +
                     std::to_string(item->GetLowesetSortingOrder()) + (o->activeSelf() ? " shown" : " hidden") +
                     (item->isAllowToDrag ? " draggable" : ""));
    }
    for (auto& s : saver.arrayOfSwitcherObjects) seen.push_back(s->gameObject()->path() + (s->touchCount ? " off" : " on"));
    for (auto& c : saver.arrayOfStateChangerObjects)
      seen.push_back(c->gameObject()->path() + " step " + std::to_string(c->touchCount));
    seen.push_back("camera at " + round(Camera::main()->transform().position().x));
    return seen;
  }
  // Steps until the fader is clear, checking that it only ever clears; the frames run.
  int StepUntilUncovered() {
    int frames = 0;
    for (float last = Fader().a; Fader().a > 0 && frames < 120; ++frames) {
      harness.Step();
      EXPECT_LE(Fader().a, last) << SceneManager::activeSceneName() << " uncovers smoothly";
      last = Fader().a;
    }
    return frames;
  }
  static bool Playing(const Ref<GameObject>& music) {
    return music && music->GetComponent<AudioSource>()->isPlaying();
  }
  // Every music object alive and playing.
  static std::vector<std::string> MusicPlaying() {
    std::vector<std::string> out;
    for (AudioSource* source : GameObject::FindObjectsOfType<AudioSource>())
      if (source->loop && source->isPlaying() && source->clip) out.push_back(source->clip->name);
    return out;
  }
};

TEST_F(Tour, MenuStreetOfficeAndBackHomeAndTheExitQuestion) {
  // The game opens on its menu, covered, and uncovers in 0.625 s.
  ASSERT_TRUE(harness.Load("1. MainMenuScene"));
  EXPECT_EQ(Fader().a, 1);
  EXPECT_EQ(StepUntilUncovered(), 38);
  EXPECT_THAT(MusicPlaying(), ElementsAre("menu_music_loop"));
  harness.Step(150);
  ASSERT_TRUE(harness.Find<Button>("Canvas/Play")->interactable);
  EXPECT_TRUE(harness.Find<Button>("Canvas/Darts")->interactable);

  // Play: the curtain closes, the loading screen's bar fills, the street opens.
  Click("Canvas/Play");
  EXPECT_EQ(StepUntilScene("LoadingScene"), 48) << "0.8 s, the fader's speed";
  EXPECT_EQ(Fader().a, 1);
  EXPECT_THAT(MusicPlaying(), ElementsAre("menu_music_loop")) << "on through the loading screen";
  EXPECT_EQ(AudioLog::Of("loading_jingle").size(), 1u);
  EXPECT_EQ(StepUntilScene("2. OutsideScene"), 102);
  EXPECT_EQ(Count(".....................Loading The Desired Scene....................."), 1);
  EXPECT_EQ(Fader().a, 1);
  EXPECT_EQ(StepUntilUncovered(), 38);
  EXPECT_THAT(MusicPlaying(), ElementsAre("street_music_loop")) << "one music at a time";

  harness.Step(15);  // the character bar has finished closing, which holds the camera pause flag
  Ref<Camera> camera = Camera::main();
  ASSERT_TRUE(camera);

  // The child plays: the lamp on, the ball rolled along the pavement, the street panned a little.
  Tap({-8.08f, 0.5f});
  EXPECT_TRUE(Shown("Props/Street lamp/Glow"));
  Drag({-7.25f, -2.8f}, {-4.6f, -2.3f});
  harness.Step(40);
  camera->transform().SetPosition({1.25f, 0, -10});
  std::vector<std::string> asLeft = AsSeen();

  // Through the office door: open at the tap, saved, leaving 0.8 s later, the loading screen 0.8 s after.
  Tap({-3.3f, -0.5f});
  EXPECT_TRUE(Shown("Doors/Office door/Open"));
  EXPECT_EQ(AudioLog::Of("door_open").size(), 1u);
  harness.Step(47);
  EXPECT_EQ(Fader().FadingDirection, 1);
  EXPECT_EQ(Count("State is Saving,..."), 1);
  EXPECT_EQ(StepUntilScene("LoadingScene"), 48);
  EXPECT_EQ(StepUntilScene("4. Office Scene"), 102);
  EXPECT_EQ(StepUntilUncovered(), 38);
  EXPECT_THAT(MusicPlaying(), ElementsAre("office_music_loop"));
  harness.Step(15);  // the character bar has finished closing as the office opened

  // In the office: a person on a chair, and the circuit board switched on, a knob slid, closed.
  GameObject* mia = SeatFromTheBar("Mia", "Office/Chair 1/Seat");
  ASSERT_TRUE(mia);
  EXPECT_EQ(mia->parent(), harness.Find("Office/Chair 1/Seat"));
  TapOn("Office/Fuse box");
  ShowPopUp& board = *harness.Find<ShowPopUp>("Pop-ups");
  ASSERT_TRUE(board.popupOn);
  EXPECT_FALSE(Shown("Scene flow canvas/Return"));
  TapOn("Pop-ups/CircuitBoardPopUp/Power switch");
  harness.Step();
  EXPECT_TRUE(harness.Find<AudioSource>("Pop-ups/CircuitBoardPopUp/Hum")->isPlaying());
  Drag(At("Pop-ups/CircuitBoardPopUp/Blue knob"), {-4, 0});
  EXPECT_NEAR(At("Pop-ups/CircuitBoardPopUp/Blue knob").x, -4, 1e-5);
  EXPECT_EQ(AudioLog::Of("slider_loop").size(), 1u);
  TapOn("Pop-ups/CircuitBoardPopUp/Close");
  EXPECT_FALSE(board.popupOn);
  harness.Step(10);

  // Back through the return button: the office door closes behind the child, and the street,
  // covered until it is restored a second after it opens, uncovers as the child left it.
  Click("Scene flow canvas/Return");
  EXPECT_TRUE(SceneReturnScriptStatics::sceneExit);
  StepUntilScene("2. OutsideScene");
  harness.Step();
  EXPECT_FALSE(SceneReturnScriptStatics::sceneExit) << "taken by the doors";
  EXPECT_EQ(Count("SceneExit"), 1);
  EXPECT_EQ(Count("SceneExit2"), 1);
  EXPECT_TRUE(Shown("Doors/Office door/Open"));
  EXPECT_FALSE(Shown("Doors/Bathroom door/Open"));
  harness.Step(48);
  EXPECT_TRUE(Shown("Doors/Office door/Closed"));
  EXPECT_EQ(AudioLog::Of("door_close").size(), 1u);
  EXPECT_EQ(Fader().a, 1) << "the restore is still to come";
  EXPECT_EQ(StepUntilUncovered(), 49) << "the rest of the second, then the usual 0.625 s";
  EXPECT_EQ(AsSeen(), asLeft);
  EXPECT_THAT(MusicPlaying(), ElementsAre("street_music_loop"));
  EXPECT_EQ(Count("State is Saving,..."), 2) << "the street, then the office";

  // Into the office once more: Mia still sits on her chair and the board is still switched on.
  harness.Step(15);
  Tap({-3.6f, -1.0f});  // beside the balloon that floats before the door
  EXPECT_EQ(StepUntilScene("4. Office Scene"), 47 + 48 + 102);
  StepUntilUncovered();
  GameObject* seated = harness.Find("Office/Chair 1/Seat/Mia");
  ASSERT_TRUE(seated);
  EXPECT_TRUE(seated->GetComponent<Animator>()->IsInState("Sit"));
  EXPECT_EQ(harness.Find<SpriteRenderer>("Pop-ups/CircuitBoardPopUp/Power switch")->sprite->name, "office/power_switch/Green");
  harness.Step(15);
  Click("Scene flow canvas/Return");
  StepUntilScene("2. OutsideScene");
  StepUntilUncovered();
  EXPECT_EQ(Count("State is Saving,..."), 4);

  // Home: covered, saved as it stands, through the loading screen to the menu.
  Click("Scene flow canvas/Home");
  EXPECT_EQ(Fader().FadingDirection, 1);
  EXPECT_EQ(Count("State is Saving,..."), 5);
  auto saved = MyLevelData::ReadFile(static_cast<StateSaverAndLoader&>(*StateSaverAndLoader::instance).pathName);
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_FLOAT_EQ(saved->CameraX, 1.25f);
  StepUntilScene("LoadingScene");
  EXPECT_EQ(StepUntilScene("1. MainMenuScene"), 102);
  EXPECT_EQ(StepUntilUncovered(), 38);
  harness.Step(150);
  EXPECT_THAT(MusicPlaying(), ElementsAre("menu_music_loop"));

  // The back key asks before leaving; no goes back to the menu as it was.
  harness.Back();
  harness.Step();
  EXPECT_EQ(Count("Exit Button Pressed"), 1);
  EXPECT_TRUE(Shown("Canvas/Exit pop-up"));
  EXPECT_FALSE(Shown("Canvas/Play"));
  Click("Canvas/Exit pop-up/No");
  EXPECT_FALSE(Shown("Canvas/Exit pop-up"));
  EXPECT_TRUE(Shown("Canvas/Play"));
  EXPECT_TRUE(harness.Find<Button>("Canvas/Play")->interactable);
  EXPECT_FALSE(Application::isQuitRequested());
}

// Into the bank as a child goes: along the street to its sliding door, a person onto the seats,
// 80 from the cash machine and the cash taken, back out by the return button to see the door
// slide shut behind, and in again to find the person still seated.
TEST_F(Tour, IntoTheBankThroughItsSlidingDoorAWithdrawalAndBackToTheStreet) {
  ASSERT_TRUE(harness.Load("2. OutsideScene"));
  StepUntilUncovered();
  harness.Step(15);
  Drag({-6, 3.5f}, {6, 3.5f});  // the street pans to its left end
  ASSERT_LT(Camera::main()->transform().position().x, -6);
  Tap({-11.3f, -0.5f});
  EXPECT_TRUE(harness.Find<Animator>("Doors/Bank door")->IsInState("ATMDoorAnimation"));
  EXPECT_EQ(AudioLog::Of("door_slide_open").size(), 1u);
  EXPECT_LT(StepUntilScene("LoadingScene"), 3 * 60 + 50) << "2.2 s of the door, 0.8 s of the fader";
  EXPECT_EQ(StepUntilScene("3. ATM Scene"), 102);
  EXPECT_EQ(StepUntilUncovered(), 38);
  EXPECT_THAT(MusicPlaying(), ElementsAre("bank_music_loop"));
  harness.Step(15);

  GameObject* sam = SeatFromTheBar("Sam", "Hall/Seats/Seat 1");
  ASSERT_TRUE(sam);
  EXPECT_EQ(sam->parent(), harness.Find("Hall/Seats/Seat 1"));

  // The cash machine: the card into the slot, 8 and 0, Ok, three notes, the cash taken.
  TapOn("Hall/Cash machine");
  ShowPopUp& atm = *harness.Find<ShowPopUp>("Pop-ups");
  ASSERT_TRUE(atm.popupOn);
  Vector2 card = At("Pop-ups/ATM/Card");
  ASSERT_TRUE(harness.PressWorld(card));
  for (float y = card.y; atm.selectedItem && y < 0; y += 0.1f) harness.MoveWorld({card.x, y});
  harness.Release();
  harness.Step(90);
  ASSERT_TRUE(atm.cardInserted);
  TapOn("Pop-ups/ATM/Key 8");
  TapOn("Pop-ups/ATM/Key 0");
  TapOn("Pop-ups/ATM/BTN Ok");
  for (int frame = 0; atm.stop && frame < 600; ++frame) harness.Step();
  EXPECT_EQ(atm.notes.size(), 3u);
  EXPECT_EQ(AudioLog::Of("cash_note_out").size(), 3u);
  TapOn("Pop-ups/ATM/Cash tray");
  EXPECT_EQ(harness.Find<Text>("ATM display/Display")->text, "Thank You");
  harness.Step(60);
  TapOn("Pop-ups/ATM/Close");
  EXPECT_FALSE(atm.popupOn);
  harness.Step(10);

  // Out by the return button: the street again, its bank door sliding shut behind the child.
  Click("Scene flow canvas/Return");
  EXPECT_EQ(StepUntilScene("LoadingScene"), 48);
  EXPECT_EQ(StepUntilScene("2. OutsideScene"), 102);
  harness.Step();
  EXPECT_EQ(Count("SceneExit1"), 1);
  EXPECT_TRUE(harness.Find<Animator>("Doors/Bank door")->IsInState("ATMDoorCloseAnimation"));
  EXPECT_EQ(AudioLog::Of("door_slide_close").size(), 1u);
  StepUntilUncovered();
  EXPECT_THAT(MusicPlaying(), ElementsAre("street_music_loop"));
  EXPECT_LT(Camera::main()->transform().position().x, -6) << "the street as it was left, at the bank";

  // In again: Sam still sits where he was left, and the machine has the card out, ready.
  harness.Step(150);  // the door has slid shut
  Tap({-11.3f, -0.5f});
  StepUntilScene("3. ATM Scene");
  StepUntilUncovered();
  GameObject* seated = harness.Find("Hall/Seats/Seat 1/Sam");
  ASSERT_TRUE(seated);
  EXPECT_TRUE(seated->GetComponent<Animator>()->IsInState("Sit"));
  EXPECT_FALSE(harness.Find<ShowPopUp>("Pop-ups")->cardInserted);
}

// The bathroom as a child plays it: in from the street's door, a grown-up carried from the bar
// into the tub, the shower and the tap run until the tub is full around her, the plug pulled and
// pushed back, out again through the return button, the door closing behind, and in again to
// find the bathroom as it was left.
TEST_F(Tour, FromTheStreetThroughTheBathroomDoorABathWithSomeoneInItOutAndInAgain) {
  ASSERT_TRUE(harness.Load("2. OutsideScene"));
  StepUntilUncovered();
  harness.Step(15);
  Tap({4.1f, -0.5f});
  EXPECT_TRUE(Shown("Doors/Bathroom door/Open"));
  harness.Step(47);
  EXPECT_EQ(StepUntilScene("LoadingScene"), 48);
  EXPECT_EQ(StepUntilScene("5. Bathroom Scene"), 102);
  EXPECT_EQ(StepUntilUncovered(), 38);
  EXPECT_THAT(MusicPlaying(), ElementsAre("bathroom_music_loop"));
  harness.Step(15);  // the character bar has finished closing, which it does as the scene starts

  // Priya from the bar onto the seat under the shower, drawn between the tub's back and its water.
  Click("Character bar button/Button");
  harness.Step(50);
  GameObject* priya = harness.Find("Main Camera/Character bar/Point 4/Priya");
  GameObject* seat = harness.Find("Bathroom/Tub/Seats/Seat 1");
  Carry(priya, seat->transform.position());
  EXPECT_EQ(priya->parent(), seat);
  EXPECT_TRUE(priya->GetComponent<Animator>()->IsInState("Sit"));
  auto order = [&](const char* path) { return harness.Find(path)->GetComponent<Renderer>()->sortingOrder; };
  for (Renderer* piece : priya->GetComponentsInChildren<Renderer>()) {
    EXPECT_GT(piece->sortingOrder, order("Bathroom/Tub/Back")) << piece->gameObject()->path();
    EXPECT_LT(piece->sortingOrder, order("Bathroom/Tub/Water")) << piece->gameObject()->path();
  }
  Click("Character bar button/Button");
  harness.Step(50);

  // The shower, then the tap; both off again: the tub is full around her.
  BathroomScript& bath = *harness.Find<BathroomScript>("Systems");
  GameObject* water = harness.Find("Bathroom/Tub/Water");
  const float empty = water->transform.localPosition().y;
  AudioLog::Clear();
  Tap({-6, 1.6f});
  harness.Step(175);
  Tap({0.4f, 1.2f});
  harness.Step(175);
  Tap({-6, 1.6f});
  EXPECT_EQ(SoundManager::instance->loopSource->clip->name, "tap_loop") << "the tap is heard again";
  Tap({0.4f, 1.2f});
  EXPECT_TRUE(bath.waterFull);
  EXPECT_EQ(AudioLog::Of("knob_turn").size(), 4u);
  harness.Step(60);
  const float full = water->transform.localPosition().y;
  EXPECT_GT(full, empty + 0.5f);

  // The plug out, the water gone in 2 s, the plug back: empty, with Priya still in her seat.
  Tap({-6.1f, -0.75f});
  harness.Step(30);
  EXPECT_EQ(SoundManager::instance->loopSource->clip->name, "drain_gurgle");
  harness.Step(125);
  EXPECT_NEAR(water->transform.localPosition().y, empty, 1e-4);
  Tap({-6.1f, -0.75f});
  harness.Step(35);
  EXPECT_TRUE(bath.drainClosed);
  EXPECT_FALSE(bath.waterFull);
  EXPECT_EQ(AudioLog::Of("plug_pop").size(), 2u);
  EXPECT_EQ(priya->parent(), seat);

  // The duck afloat beside her, the sponge down on the floor, the shower running again and the
  // room panned a little as the child leaves.
  GameObject* duck = harness.Find("Bathroom/Tub/Rim/Spot 2/Duck");
  GameObject* afloat = harness.Find("Bathroom/Tub/Water/Surface/Spot 2");
  Carry(duck, afloat->transform.position());
  EXPECT_EQ(duck->parent(), afloat);
  GameObject* sponge = harness.Find("Bathroom/Sink/Shoulder/Spot/Sponge");
  Carry(sponge, {2.0f, -3.0f});
  EXPECT_EQ(sponge->parent(), nullptr) << "on the floor";
  Tap({-6, 1.6f});
  harness.Step(175);
  EXPECT_TRUE(bath.showerOn);
  EXPECT_GT(water->transform.localPosition().y, empty + 0.3f);
  Camera::main()->transform().SetPosition({1.5f, 0, -10});
  const std::vector<std::string> asLeft = AsSeen();

  // Back to the street, where the bathroom door closes behind the child.
  Click("Scene flow canvas/Return");
  EXPECT_TRUE(SceneReturnScriptStatics::sceneExit);
  EXPECT_EQ(Count("State is Saving,..."), 2) << "the street as the child went in, the bathroom now";
  EXPECT_EQ(StepUntilScene("LoadingScene"), 48);
  EXPECT_EQ(StepUntilScene("2. OutsideScene"), 102);
  harness.Step();
  EXPECT_TRUE(Shown("Doors/Bathroom door/Open"));
  harness.Step(48);
  EXPECT_TRUE(Shown("Doors/Bathroom door/Closed"));
  EXPECT_THAT(MusicPlaying(), ElementsAre("street_music_loop"));

  // In again: covered until the restore a second after it opens, then as the child left it, with
  // Priya seated and the duck on the water; the water itself is not kept: empty, the plug in, quiet.
  StepUntilUncovered();
  Tap({4.1f, -0.5f});
  harness.Step(47);
  StepUntilScene("LoadingScene");
  EXPECT_EQ(StepUntilScene("5. Bathroom Scene"), 102);
  EXPECT_EQ(StepUntilUncovered(), 98) << "covered for the second before the restore, then the usual 0.625 s";
  EXPECT_EQ(AsSeen(), asLeft);
  GameObject* seated = harness.Find("Bathroom/Tub/Seats/Seat 1/Priya");
  ASSERT_TRUE(seated);
  EXPECT_TRUE(seated->GetComponent<Animator>()->IsInState("Sit")) << "seated again";
  EXPECT_TRUE(harness.Find("Bathroom/Tub/Water/Surface/Spot 2/Duck"));
  BathroomScript& again = *harness.Find<BathroomScript>("Systems");
  EXPECT_FALSE(again.showerOn);
  EXPECT_FALSE(again.waterFull);
  EXPECT_TRUE(again.drainClosed);
  EXPECT_NEAR(harness.Find("Bathroom/Tub/Water")->transform.localPosition().y, empty, 1e-4);
  EXPECT_FALSE(harness.Find<ParticleSystem>("Bathroom/Shower drops")->isEmitting());
  EXPECT_FALSE(SoundManager::instance->loopSource->isPlaying());
}

// The darts as a child plays them: from the menu's darts button, throwing whenever the throw
// button pulses until the game is over, again with the reset button, and home.
TEST_F(Tour, FromTheMenuToTheDartsAGameToTheEndResetAndHome) {
  ASSERT_TRUE(harness.Load("1. MainMenuScene"));
  StepUntilUncovered();
  harness.Step(150);
  Click("Canvas/Darts");
  EXPECT_EQ(StepUntilScene("LoadingScene"), 48) << "no fade from the menu, but the fader's 0.8 s";
  EXPECT_EQ(StepUntilScene("7. DartGame"), 102);
  Random::InitState(4);  // a game of hits and a miss or two
  EXPECT_EQ(StepUntilUncovered(), 38);
  EXPECT_THAT(MusicPlaying(), ElementsAre("darts_music_loop"));
  EXPECT_NEAR(Camera::main()->aspect(), 85.0f / 48, 1e-6);

  DartGameScript& game = *harness.Find<DartGameScript>("Systems");
  Button& throwButton = *harness.Find<Button>("Canvas/Throw");
  auto heartsShown = [&] {
    int n = 0;
    for (const char* heart : {"Heart 1", "Heart 2", "Heart 3"}) n += Shown(std::string("Canvas/Life tray/") + heart);
    return n;
  };
  // Throws whenever the button takes one, after a moment of watching the crosshair.
  auto playAGame = [&] {
    int throws = 0;
    while (!game.resetActive && throws < 5) {
      harness.Step(40);
      EXPECT_TRUE(throwButton.interactable);
      EXPECT_TRUE(harness.Find<Animator>("Canvas/Throw")->enabled()) << "pulsing";
      Click("Canvas/Throw");
      ++throws;
      int flight = 0;
      while (game.hitPressed && !game.resetActive && flight < 120) {
        harness.Step();
        ++flight;
      }
      EXPECT_LT(flight, 40) << "throw " << throws << " lands in well under a second";
    }
    return throws;
  };
  AudioLog::Clear();
  int throws = playAGame();
  EXPECT_TRUE(game.resetActive);
  size_t hits = AudioLog::Of("dart_hit").size(), misses = AudioLog::Of("dart_miss").size();
  EXPECT_EQ(hits + misses, size_t(throws));
  EXPECT_EQ(AudioLog::Of("dart_throw").size(), size_t(throws));
  EXPECT_GT(misses, 0u);
  EXPECT_EQ(heartsShown(), 3 - int(misses));
  EXPECT_TRUE(throws == 5 || misses == 3);
  EXPECT_TRUE(Shown("Canvas/Reset"));
  EXPECT_FALSE(throwButton.interactable);

  Click("Canvas/Reset");
  EXPECT_EQ(AudioLog::Of("button_click").size(), 1u);
  EXPECT_FALSE(Shown("Canvas/Reset"));
  EXPECT_EQ(heartsShown(), 3);
  EXPECT_TRUE(Shown("Darts/Dart 1"));
  EXPECT_FALSE(Shown("Darts/Dart 2"));
  EXPECT_TRUE(throwButton.interactable);
  EXPECT_GE(playAGame(), 3) << "a second game";

  Click("Scene flow canvas/Home");
  EXPECT_EQ(Fader().FadingDirection, 1) << "the home button darkens the way out itself";
  harness.Step(40);
  EXPECT_EQ(Fader().a, 1);
  EXPECT_EQ(StepUntilScene("LoadingScene"), 8) << "0.8 s after the click";
  EXPECT_EQ(AudioLog::Of("button_click").size(), 2u);
  EXPECT_EQ(StepUntilScene("1. MainMenuScene"), 102);
  harness.Step(2);
  EXPECT_THAT(MusicPlaying(), ElementsAre("menu_music_loop"));
}

TEST_F(Tour, TheBackKeyInTheDartsGoesHome) {
  ASSERT_TRUE(harness.Load("7. DartGame"));
  harness.Step(40);
  harness.Back();
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadingScene");
  EXPECT_EQ(LoadingSceneStatics::SceneNumber, 0);
}

// By car from the street into the car park, back to the street with the back key, on foot through
// the garage opener, and home.
TEST_F(Tour, ByCarIntoTheCarParkBackWithTheBackKeyInOnFootAndHome) {
  ASSERT_TRUE(harness.Load("1. MainMenuScene"));
  StepUntilUncovered();
  harness.Step(150);
  Click("Canvas/Play");
  StepUntilScene("2. OutsideScene");
  StepUntilUncovered();
  harness.Step(15);

  SeatFromTheBar(5);
  DriveUntilStopped("Down");
  Drive("Right", 70);
  DriveUntilStopped("Up");
  Tap(harness.Find("Driving/Barrier/Parking Point")->transform.position() + Vector3(-3, 0, 0));
  harness.Step(kLockFrames);
  Tap(Middle(*harness.Find("Driving/ParkingGate")) + Vector3(0, 0.8f, 0));
  EXPECT_EQ(AudioLog::Of("gate_roll").size(), 1u);
  harness.Step(kLockFrames);
  DriveUntilStopped("Up");
  EXPECT_EQ(Fader().FadingDirection, 1);
  EXPECT_EQ(Count("State is Saving,..."), 1);
  EXPECT_LE(StepUntilScene("LoadingScene"), 48);
  EXPECT_EQ(StepUntilScene("6. ParkingScene"), 102);
  EXPECT_EQ(StepUntilUncovered(), 38);
  EXPECT_THAT(MusicPlaying(), ElementsAre("carpark_music_loop"));
  EXPECT_EQ(Garage().carCollider->transform.GetChild(0)->gameObject()->name, "Kofi");
  harness.Step(15);  // the character bar has finished closing, which holds the camera pause flag
  Drive("Right", 30);
  EXPECT_GT(CarAt().x, 1) << "driving";

  // The back key goes straight back to the street, saving the car park; the street is as the
  // child left it, Kofi at the wheel of the car in front of the garage.
  harness.Back();
  StepUntilScene("2. OutsideScene");
  EXPECT_EQ(Count("State is Saving,..."), 2);
  StepUntilUncovered();
  EXPECT_THAT(MusicPlaying(), ElementsAre("street_music_loop"));
  ASSERT_EQ(Garage().carCollider->transform.childCount(), 1u);
  EXPECT_EQ(Garage().carCollider->transform.GetChild(0)->gameObject()->name, "Kofi");
  EXPECT_EQ(CarAt(), Vector3(7.86f, -1.7f, 0));

  // Kofi gets out; the garage opener then walks in at once, the street saved first, and the
  // first person waits at the wheel.
  harness.Step(15);
  Camera::main()->transform().SetPosition({7.1f, 0, -10});
  GameObject& opener = *harness.Find("Driving/Garage opener");
  Tap(Middle(opener));
  EXPECT_EQ(SceneManager::activeSceneName(), "2. OutsideScene") << "not while someone sits in the car";
  Tap(Middle(*Garage().carCollider));
  harness.Step();
  EXPECT_FALSE(ParkingGarage::inCar);
  Tap(Middle(opener));
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadingScene") << "no fade";
  EXPECT_EQ(Count("State is Saving,..."), 3);
  ASSERT_LT(StepUntilScene("6. ParkingScene"), 600);
  harness.Step();
  EXPECT_EQ(Garage().carCollider->transform.GetChild(0)->gameObject()->name, "Nana");

  Click("Scene flow canvas/Home");
  EXPECT_EQ(StepUntilScene("LoadingScene"), 48) << "covered first";
  StepUntilScene("1. MainMenuScene");
  harness.Step(2);
  EXPECT_THAT(MusicPlaying(), ElementsAre("menu_music_loop"));
}

// The street's back key goes home too, showing the banner again on the way.
TEST_F(Tour, TheBackKeyInTheStreetGoesHome) {
  ASSERT_TRUE(harness.Load("2. OutsideScene"));
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  harness.Step(40);
  InputFeed::SetBackKey(true);
  harness.Step(5);
  InputFeed::SetBackKey(false);
  EXPECT_EQ(SceneManager::activeSceneName(), "LoadingScene");
  EXPECT_EQ(facade.calls().back(), "ShowBanner(FacebookAudienceNetwork, Top, SmartBanner)");
  EXPECT_EQ(std::count(facade.calls().begin(), facade.calls().end(), facade.calls().back()), 1) << "once, held or not";
  EXPECT_LT(StepUntilScene("1. MainMenuScene"), 102);
  EXPECT_EQ(Count("Exit Button Pressed"), 0) << "the key was let go on the loading screen";
}
}  // namespace
