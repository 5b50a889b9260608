#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "e2e/Driving.h"
#include "flow/MainMenu.h"
#include "flow/MainScene.h"
#include "games/BathroomScript.h"
#include "games/DartGameScript.h"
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
#include "platform/ui/Button.h"
#include "statics/LoadingSceneStatics.h"
#include "statics/SceneReturnScriptStatics.h"

namespace {
using ::testing::ElementsAre;

// Stands in for the office until its own scene is built: a return button and a home button at
// the top-left, the back key to the street, the office's music and the fader. The office's issue
// replaces it with the real scene (drop the fixture and this tour runs through that).
std::string StandInOffice() {
  auto button = [](const std::string& name, int x, const std::string& sprite, const std::string& onClick, int target) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, -100, 0], "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [150, 150]},
      {"type": "Image", "sprite": ")" + sprite + R"("}, {"type": "Button", "onClick": )" + onClick + R"(},
      {"type": "GoToNextSceneScript", "sceneNumber": )" + std::to_string(target) + "}]}";
  };
  return R"({"name": "4. Office Scene", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Flow", "components": [{"type": "ScreenFader", "FadingTexture": "ui/dark_layer"}, {"type": "SceneReturnScript"},
      {"type": "BackButtonScript", "goToSceneName": "2. OutsideScene"}, {"type": "MainScene", "bgMusicInstance": "Office music"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}], "children": [)" +
         button("Return", 100, "ui/back_button", R"([{"target": "Flow#SceneReturnScript", "method": "ButtonClicked"}])", 1) + ", " +
         button("Home", 270, "ui/home_button", "[]", 0) + R"(]},
    {"name": "Office music", "components": [{"type": "AudioSource", "clip": "office_music_loop", "loop": true}]}]})";
}

// A child's trip through the game as it ships: the menu, the loading screen, the street, through
// the office door and back, home to the menu, and the exit question.
class Tour : public Driving {
 protected:
  void SetUp() override {
    Driving::SetUp();
    Serve("4. Office Scene", StandInOffice());
  }
  bool Shown(const std::string& path) { return harness.Find(path)->activeSelf(); }
  void Tap(Vector2 world) { Driving::Tap({world.x, world.y, 0}); }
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

  // The bank's scene is not built yet: its door stays shut.
  harness.Step(15);  // the character bar has finished closing, which holds the camera pause flag
  Ref<Camera> camera = Camera::main();
  ASSERT_TRUE(camera);
  camera->transform().SetPosition({-7.1f, 0, -10});  // as far left as the street's edge allows a pan
  Tap({-11.3f, -0.5f});
  harness.Step(60);
  EXPECT_EQ(SceneManager::activeSceneName(), "2. OutsideScene");
  EXPECT_FALSE(harness.Find<Animator>("Doors/Bank door")->enabled());
  EXPECT_TRUE(Debug::Contains("Doors/Bank door: '3. ATM Scene' is not in the content yet, so the door stays closed"));
  camera->transform().SetPosition({0, 0, -10});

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

  // Back through the return button: the office door closes behind the child, and the street,
  // covered until it is restored a second after it opens, uncovers as the child left it.
  Click("Canvas/Return");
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

  // Home: covered, saved as it stands, through the loading screen to the menu.
  Click("Scene flow canvas/Home");
  EXPECT_EQ(Fader().FadingDirection, 1);
  EXPECT_EQ(Count("State is Saving,..."), 2);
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
