#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/CharacterManager.h"
#include "flow/FlowTest.h"
#include "flow/MainMenu.h"
#include "flow/MainScene.h"
#include "games/DartGameScript.h"
#include "games/ShowPopUp.h"
#include "interaction/PlacingObjectData.h"
#include "persistence/StateSaverAndLoader.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/InputFeed.h"
#include "platform/camera/Camera.h"
#include "platform/core/Random.h"
#include "platform/net/Application.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "statics/LoadingSceneStatics.h"
#include "statics/SceneReturnScriptStatics.h"

namespace {
using ::testing::ElementsAre;

// A child's trips through the game as it ships: the menu, the loading screen, the street, into
// the office and the bank through their doors and back, the darts, home to the menu, and the exit
// question.
class Tour : public FlowTest {
 protected:
  bool Shown(const std::string& path) { return harness.Find(path)->activeSelf(); }
  void Tap(Vector2 world) {
    ASSERT_TRUE(harness.PressWorld(world));
    harness.Release();
  }
  void TapOn(const std::string& path) {
    Vector3 c = harness.Find<Collider2D>(path)->bounds().center;
    Tap({c.x, c.y});
  }
  Vector2 At(const std::string& path) {
    Vector3 p = harness.Find(path)->transform.position();
    return {p.x, p.y};
  }
  // Where a person let go of over the placing area sits: a little above its first point.
  Vector2 Seat(const std::string& area) {
    Vector3 p = harness.Find<PlacingObjectData>(area)->arrayOfPoints.front()->transform.position();
    return {p.x, p.y + 0.3f};
  }
  // Presses at `from`, moves to `to` in eight frames, and lets go.
  void Drag(Vector2 from, Vector2 to) {
    ASSERT_TRUE(harness.PressWorld(from));
    for (int i = 1; i <= 8; ++i) harness.MoveWorld(from + (to - from) * (i / 8.0f));
    harness.Release();
  }
  // Opens the character bar, carries `person` out of it by the middle to `to`, and lets go:
  // the person, settled.
  GameObject* FromTheBar(const std::string& person, Vector2 to) {
    Click("Character bar button/Button");
    harness.Step(50);
    GameObject* found = nullptr;
    for (CharacterManager* c : GameObject::FindObjectsOfType<CharacterManager>())
      if (c->gameObject()->name == person) found = c->gameObject();
    if (!found) return nullptr;
    Vector3 grip = found->GetComponent<Collider2D>()->bounds().center;
    Drag({grip.x, grip.y}, to);
    harness.Step(50);
    return found;
  }
  // What the child sees of the street: every saved thing's place, parent, depth, flags, the
  // switches, the state changers and how far the street is panned.
  static std::vector<std::string> StreetAsSeen() {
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
  std::vector<std::string> asLeft = StreetAsSeen();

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
  GameObject* mia = FromTheBar("Mia", Seat("Office/Chair 1"));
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
  EXPECT_EQ(StreetAsSeen(), asLeft);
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

  GameObject* sam = FromTheBar("Sam", Seat("Hall/Seats"));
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
