/*
 * Plays the darts game from a JSON scene: tests aim by placing the crosshair, click the throw
 * button, step until the dart has landed and then read darts, icons, hearts, buttons and sounds by
 * path. Throws build on each other, since the spot a dart is thrown from depends on whether the
 * one before hit or missed. AimAt sets the crosshair's speed to 0 for the rest of the test, so a
 * test that wants it moving again sets the speed itself. The random generator is seeded before the
 * scene loads, which makes the drift repeatable.
 */
#include "games/DartGameScript.h"

#include <gmock/gmock.h>

#include "flow/FlowTest.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"

namespace {
// A board of radius 2 about (0, 0.4) (its circle of radius 2.5 drawn at scale 0.8), the crosshair
// on its middle, five darts with their icons and three lives; the throw and reset buttons, the
// sound service and the two landing effects. Dart 1 waits at (0, -3), the others each at a spot
// of their own, so a test sees which dart went where.
std::string DartsFixture() {
  std::string darts, icons, lives, dartPaths, iconPaths, lifePaths;
  const float waits[] = {0, 3, -3, 5, -5};
  for (int i = 1; i <= 5; ++i) {
    // JSON allows no trailing comma, so the separator goes before each entry but the first.
    std::string n = std::to_string(i), sep = i > 1 ? ", " : "";
    darts += sep + R"({"name": "Dart )" + n + R"(", "active": )" + (i == 1 ? "true" : "false") +
             R"(, "position": [)" + std::to_string(waits[i - 1]) + ", -3, 0]}";
    icons += sep + R"({"name": "Icon )" + n + R"("})";
    dartPaths += sep + R"("Darts/Dart )" + n + R"(")";
    iconPaths += sep + R"("Icons/Icon )" + n + R"(")";
    // There are five darts but three lives, so the heart lines below run only for the first three.
    if (i > 3) continue;
    lives += sep + R"({"name": "Heart )" + n + R"("})";
    lifePaths += sep + R"("Lives/Heart )" + n + R"(")";
  }
  // Builds a button whose click calls the named method of the DartGameScript on Systems. Its pulse
  // animator starts enabled only if the button starts active, so the tests can see the game switch
  // both.
  auto button = [](const std::string& name, int x, bool active, const std::string& method) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "position": [)" +
           std::to_string(x) + R"(, 200, 0], "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [240, 240]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"target": "Systems#DartGameScript", "method": ")" +
           method + R"("}]},
      {"type": "Animator", "enabled": )" + (active ? "true" : "false") + R"(, "clips": ["DartButtonPulse"]}]})";
  };
  // The effect grows for 0.25 s and fades for 0.35 s, 36 frames together.
  auto effect = [](const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "SpriteRenderer"}, {"type": "PopEffect",
      "startScale": 0.4, "growSeconds": 0.25, "fadeSeconds": 0.35}]})";
  };
  // arrow, arrowList and lives name the same objects as arrowR, arrowListR and livesR. The game
  // takes entries out of arrow as darts are thrown: after four throws one is left.
  return R"({"name": "7. DartGame", "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Board", "position": [0, 0.4, 0], "scale": [0.8, 0.8, 1], "components": [{"type": "CircleCollider2D", "radius": 2.5}]},
    {"name": "Middle", "position": [0, 0.4, 0]},
    {"name": "Crosshair", "position": [0, 0.4, 0]},
    {"name": "Darts", "children": [)" + darts + R"(]},
    {"name": "Icons", "children": [)" + icons + R"(]},
    {"name": "Lives", "children": [)" + lives + R"(]},
    )" + effect("Hit effect") + ", " + effect("Miss effect") + R"(,
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
         button("Throw", 200, true, "hitBoard") + ", " + button("Reset", 600, false, "resetDart") + R"(]},
    {"name": "Systems", "components": [
      {"type": "SoundManager", "effectSource": "Systems/Effects", "loopSource": "Systems/Effects"},
      {"type": "DartGameScript", "dartBoard": "Board", "crosshair": "Crosshair", "circle": "Middle",
       "arrow": [)" + dartPaths + R"(], "arrowList": [)" + iconPaths + R"(], "lives": [)" + lifePaths + R"(],
       "arrowR": [)" + dartPaths + R"(], "arrowListR": [)" + iconPaths + R"(], "livesR": [)" + lifePaths + R"(],
       "dartHitSound": "dart_hit", "dartMissedSound": "dart_miss", "dartThrowSound": "dart_throw",
       "speed": 1.5, "arrowSpeed": 10, "hitButton": "Canvas/Throw", "resetButton": "Canvas/Reset",
       "hitEffect": "Hit effect", "missEffect": "Miss effect"}],
     "children": [{"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]}]}]})";
}

constexpr Vector2 kOnBoard{0.5f, 1.2f};
constexpr Vector2 kBesideBoard{2.6f, 0.4f};

// The darts game at 60 frames a second with the generator seeded, so the drift repeats.
class Darts : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // Seeded before the load, so the first target, chosen in the frame stepped below, comes from
    // the same draws each time.
    Random::InitState(2024);
    ASSERT_TRUE(harness.LoadJson(DartsFixture(), "7. DartGame"));
    harness.Step();
    AudioLog::Clear();
  }
  DartGameScript& Game() { return *harness.Find<DartGameScript>("Systems"); }
  Button& ThrowButton() { return *harness.Find<Button>("Canvas/Throw"); }
  bool Shown(const std::string& path) { return harness.Find(path)->activeSelf(); }
  Vector3 At(const std::string& path) { return harness.Find(path)->transform.position(); }
  // Each bool counts as 0 or 1, so the sum is the number of lives left on show.
  int HeartsShown() { return Shown("Lives/Heart 1") + Shown("Lives/Heart 2") + Shown("Lives/Heart 3"); }

  // Holds the crosshair still at `spot`: with no speed it stays where it last was.
  void AimAt(Vector2 spot) {
    Game().speed = 0;
    harness.Find("Crosshair")->transform.SetPosition(spot);
    // Both the transform and the remembered position are set: the game moves the crosshair on from
    // the remembered one, so the spot would not hold with the transform alone.
    Game().circlePreviousPosition = spot;
  }
  // Clicks the throw button and steps until the dart has landed; the frames the flight took.
  int Throw() {
    Click("Canvas/Throw");
    int frames = 0;
    // hitPressed falls when the dart has landed and another is in hand; resetActive ends the wait
    // when that throw ended the game. The limit of 300 frames, 5 s, keeps a dart that does not
    // land from hanging the test.
    while (Game().hitPressed && !Game().resetActive && frames < 300) {
      harness.Step();
      ++frames;
    }
    return frames;
  }
  void ThrowAt(Vector2 spot) {
    AimAt(spot);
    Throw();
  }
};

TEST_F(Darts, TheThrowButtonTakesNoSecondClickWhileADartFlies) {
  AimAt(kOnBoard);
  Click("Canvas/Throw");
  EXPECT_EQ(AudioLog::Of("dart_throw").size(), 1u);
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_FALSE(ThrowButton().interactable) << "frame " << frame;
    EXPECT_FALSE(harness.Find<Animator>("Canvas/Throw")->enabled()) << "no pulse while the dart flies";
    EXPECT_TRUE(Game().hitPressed);
    harness.Step();
  }
  Vector3 inFlight = At("Darts/Dart 1");
  Click("Canvas/Throw");
  EXPECT_EQ(AudioLog::Of("dart_throw").size(), 1u) << "the click went nowhere";
  // previousPosition holds the spot the dart was thrown from; a second throw accepted in flight
  // would have replaced it with a point on the way.
  EXPECT_EQ(Game().previousPosition, Vector3(0, -3, 0)) << "still thrown from where it was in hand";
  EXPECT_GT(At("Darts/Dart 1").y, inFlight.y) << "and on its way";

  while (Game().hitPressed) harness.Step();
  EXPECT_EQ(AudioLog::Of("dart_hit").size(), 1u);
  EXPECT_TRUE(ThrowButton().interactable);
  EXPECT_TRUE(harness.Find<Animator>("Canvas/Throw")->enabled()) << "pulsing again";
  EXPECT_LT(Vector3::Distance(At("Darts/Dart 1"), kOnBoard), 0.1f) << "stuck where it landed";
}

TEST_F(Darts, AfterAHitTheNextDartWaitsWhereItIsAndAfterAMissItComesToWhereTheLastWasThrownFrom) {
  ThrowAt(kOnBoard);
  EXPECT_TRUE(Shown("Darts/Dart 2"));
  EXPECT_FALSE(Shown("Icons/Icon 2")) << "its icon hidden while it is in hand";
  EXPECT_TRUE(Shown("Icons/Icon 3"));
  EXPECT_EQ(At("Darts/Dart 2"), Vector3(3, -3, 0)) << "after a hit, where it waited";

  ThrowAt(kBesideBoard);
  EXPECT_EQ(AudioLog::Of("dart_miss").size(), 1u);
  EXPECT_FALSE(Shown("Lives/Heart 1"));
  EXPECT_TRUE(Shown("Darts/Dart 3"));
  // Dart 3 itself waits at (-3, -3), so finding it at (3, -3) shows that the miss moved it.
  EXPECT_EQ(At("Darts/Dart 3"), Vector3(3, -3, 0)) << "after a miss, where Dart 2 was thrown from";
  EXPECT_TRUE(Shown("Darts/Dart 2")) << "the missed dart stays beside the board";
}

class TheLastDart : public Darts, public ::testing::WithParamInterface<bool> {};

TEST_P(TheLastDart, EndsTheGameWithLivesLeftHitOrMiss) {
  const bool lastHits = GetParam();
  // Four hits cost no life, so when the fifth dart ends the game there are 3 or 2 hearts left and
  // only the lack of darts can be the reason.
  for (int i = 0; i < 4; ++i) ThrowAt(kOnBoard);
  EXPECT_FALSE(Shown("Canvas/Reset"));
  ThrowAt(lastHits ? kOnBoard : kBesideBoard);

  EXPECT_TRUE(Game().resetActive);
  EXPECT_TRUE(Shown("Canvas/Reset"));
  EXPECT_TRUE(harness.Find<Animator>("Canvas/Reset")->enabled());
  EXPECT_FALSE(ThrowButton().interactable);
  EXPECT_FALSE(harness.Find<Animator>("Canvas/Throw")->enabled());
  EXPECT_EQ(HeartsShown(), lastHits ? 3 : 2);
  EXPECT_EQ(AudioLog::Of(lastHits ? "dart_hit" : "dart_miss").size(), lastHits ? 5u : 1u);

  // Over: the crosshair stands, whatever its speed.
  Game().speed = 1.5f;
  Vector3 aim = At("Crosshair");
  // 90 frames at a speed of 1.5 would move a live crosshair visibly, so standing still shows that
  // the game is over, not that AimAt's speed of 0 is still in force.
  harness.Step(90);
  EXPECT_EQ(At("Crosshair"), aim);
}

INSTANTIATE_TEST_SUITE_P(HitOrMiss, TheLastDart, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Hits" : "Misses"; });

TEST_F(Darts, AGameOfFiveDartsAndThreeLivesEndsAfterThreeMisses) {
  ThrowAt(kBesideBoard);
  // The hit in between shows that the misses need not follow one another. The game ends on the
  // fourth throw with the fifth dart unused.
  ThrowAt(kOnBoard);
  ThrowAt(kBesideBoard);
  EXPECT_FALSE(Game().resetActive) << "a life left";
  ThrowAt(kBesideBoard);

  EXPECT_TRUE(Game().resetActive);
  EXPECT_TRUE(Shown("Canvas/Reset"));
  EXPECT_EQ(HeartsShown(), 0);
  EXPECT_FALSE(Shown("Darts/Dart 5")) << "never taken in hand";
  EXPECT_TRUE(Shown("Icons/Icon 5")) << "still shown as a dart not thrown";
  EXPECT_EQ(Game().arrow.size(), 1u);
  Click("Canvas/Throw");
  EXPECT_EQ(AudioLog::Of("dart_throw").size(), 4u) << "the throw button takes no click";
}

TEST_F(Darts, TheResetHidesTheOldDartsAndPutsTheFirstBackInHand) {
  // The third miss comes with the fifth dart, so lives and darts run out on the same throw.
  for (Vector2 spot : {kOnBoard, kBesideBoard, kOnBoard, kBesideBoard, kBesideBoard}) ThrowAt(spot);
  ASSERT_TRUE(Game().resetActive);
  // Not Dart 1's first place: the hits put Dart 2 at (3, -3) and Dart 4 at (5, -3) in hand, and
  // the miss with Dart 4 brings Dart 5 there too. The spot is therefore (5, -3).
  Vector3 throwingSpot = Game().previousPosition;

  Click("Canvas/Reset");
  EXPECT_FALSE(Game().resetActive);
  EXPECT_FALSE(Shown("Canvas/Reset"));
  EXPECT_FALSE(harness.Find<Animator>("Canvas/Reset")->enabled());
  EXPECT_TRUE(Shown("Darts/Dart 1"));
  EXPECT_EQ(At("Darts/Dart 1"), throwingSpot) << "in hand";
  for (const char* old : {"Darts/Dart 2", "Darts/Dart 3", "Darts/Dart 4", "Darts/Dart 5"}) EXPECT_FALSE(Shown(old)) << old;
  EXPECT_FALSE(Shown("Icons/Icon 1"));
  for (const char* icon : {"Icons/Icon 2", "Icons/Icon 3", "Icons/Icon 4", "Icons/Icon 5"}) EXPECT_TRUE(Shown(icon)) << icon;
  EXPECT_EQ(HeartsShown(), 3);
  EXPECT_TRUE(ThrowButton().interactable);
  EXPECT_TRUE(harness.Find<Animator>("Canvas/Throw")->enabled());

  // A whole new game: five darts, every one thrown from the spot.
  for (int i = 0; i < 4; ++i) {
    ThrowAt(kOnBoard);
    EXPECT_FALSE(Game().resetActive) << "throw " << i + 1;
  }
  ThrowAt(kOnBoard);
  EXPECT_TRUE(Game().resetActive);
  // After a hit the next dart is thrown from where it waits. Dart 5 first waited at (-5, -3), so
  // its leaving from the throwing spot shows that the reset moved it there.
  EXPECT_EQ(Game().previousPosition, throwingSpot);
}

// The stuck dart's tip must lie in the board's circle, not merely in the square around it.
struct Landing {
  const char* what;
  Vector2 tip;
  bool hit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Landing's namespace; a
// failure then names the spot instead of printing bytes.
void PrintTo(const Landing& c, std::ostream* os) { *os << c.what; }

class LandingOn : public Darts, public ::testing::WithParamInterface<Landing> {};

TEST_P(LandingOn, TheBoardIsItsCircle) {
  const Landing& c = GetParam();
  // 60 times a frame of 1/60 s is 1, the whole way. At the fixture's speed a dart may stop up to
  // 0.1 short, too coarse for the spot that lies only 0.02 inside the rim.
  Game().arrowSpeed = 60;  // the dart reaches the crosshair in one frame, exactly
  ThrowAt(c.tip);
  Vector3 tip = At("Darts/Dart 1");
  EXPECT_LT(Vector3::Distance(tip, c.tip), 1e-5f);
  EXPECT_EQ(AudioLog::Of("dart_hit").size(), c.hit ? 1u : 0u);
  EXPECT_EQ(AudioLog::Of("dart_miss").size(), c.hit ? 0u : 1u);
  EXPECT_EQ(HeartsShown(), c.hit ? 3 : 2);

  // The hit's burst or the miss's puff pops up at the tip, and is gone within a second.
  GameObject* shown = harness.Find(c.hit ? "Hit effect" : "Miss effect");
  GameObject* other = harness.Find(c.hit ? "Miss effect" : "Hit effect");
  EXPECT_EQ(shown->transform.position(), tip);
  EXPECT_EQ(shown->GetComponent<SpriteRenderer>()->color.a, 1);
  EXPECT_EQ(other->GetComponent<SpriteRenderer>()->color.a, 0);
  // Nine frames are 0.15 s, still within the 0.25 s of growth; the 60 below go well past the 0.6 s
  // of the whole effect.
  harness.Step(9);
  EXPECT_GT(shown->transform.localScale().x, 0.8f) << "grown";
  harness.Step(60);
  EXPECT_EQ(shown->GetComponent<SpriteRenderer>()->color.a, 0);
  EXPECT_NEAR(shown->transform.localScale().x, 1, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, LandingOn,
    ::testing::Values(Landing{"the middle", {0, 0.4f}, true}, Landing{"just inside the rim", {0, 2.38f}, true},
                      Landing{"a corner of the square around the board", {1.45f, 1.85f}, false},
                      Landing{"beside the board", {2.1f, 0.4f}, false}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a parameter's name, so the spaces
      // go: "the middle" becomes "themiddle". The names must still differ from one another.
      std::string name = info.param.what;
      std::erase(name, ' ');
      return name;
    });

// In a frame the crosshair closes speed x frame time of the way to its target: at 1 or more it
// is there, and stands for a frame while the next target is chosen.
class CrosshairAt : public Darts, public ::testing::WithParamInterface<float> {};

TEST_P(CrosshairAt, SpeedTimesFrameTime) {
  const float share = GetParam();
  // At 60 frames a second this makes speed times frame time equal to the share: 0.25 gives a speed
  // of 15.
  Game().speed = share * 60;
  Vector3 from = At("Crosshair");
  // circlePosition is an offset from Middle, not a world position.
  Vector3 target = At("Middle") + Vector3(Game().circlePosition);
  // With the target almost under the crosshair, the checks below would pass whatever the speed
  // did.
  ASSERT_GT(Vector3::Distance(from, target), 0.1f) << "the first frame chose a target away from the middle";
  harness.Step();
  Vector3 expected = share >= 1 ? target : Vector3::Lerp(from, target, share);
  EXPECT_NEAR(At("Crosshair").x, expected.x, 1e-5);
  EXPECT_NEAR(At("Crosshair").y, expected.y, 1e-5);
  // Below 1 the target has not been reached, so no new one is due in the next frame.
  if (share < 1) return;
  Vector2 reached = Game().circlePosition;
  Vector3 there = At("Crosshair");
  harness.Step();
  EXPECT_EQ(At("Crosshair"), there);
  EXPECT_NE(Game().circlePosition, reached) << "a new target";
}

INSTANTIATE_TEST_SUITE_P(Shares, CrosshairAt, ::testing::Values(0.25f, 1.0f, 3.0f));

TEST_F(Darts, TheCrosshairRoamsTheDiscAboutTheMiddleAndRepeatsWithTheSeed) {
  auto drift = [&] {
    std::vector<Vector3> path;
    // 1200 frames are 20 s, time for many targets.
    for (int frame = 0; frame < 1200; ++frame) {
      harness.Step();
      path.push_back(At("Crosshair"));
    }
    return path;
  };
  std::vector<Vector3> first = drift();
  float farthest = 0;
  for (Vector3 p : first) farthest = std::max(farthest, Vector3::Distance(p, At("Middle")));
  // The crosshair may roam 2.5 from the middle while the board ends at 2.
  EXPECT_LE(farthest, 2.5f + 1e-4f);
  EXPECT_GT(farthest, 2.0f) << "out past the board's edge now and then, where a dart misses";

  // The same order as in SetUp: seed, load, one step. A draw more or less before the drift would
  // shift the whole path, which is compared exactly.
  Random::InitState(2024);
  ASSERT_TRUE(harness.LoadJson(DartsFixture(), "7. DartGame"));
  harness.Step();
  EXPECT_EQ(drift(), first);
}
// A board without its circle cannot tell a hit from a miss: the game says so once and stays
// still, whatever is pressed.
TEST_F(Darts, AGameWhoseBoardHasNoCircleSaysSoAndStaysInert) {
  std::string fixture = DartsFixture();
  std::string circle = R"("components": [{"type": "CircleCollider2D", "radius": 2.5}])";
  // The text must match the fixture's to the letter: if find fails, replace throws
  // std::out_of_range and the test fails there.
  fixture.replace(fixture.find(circle), circle.size(), R"("components": [])");
  ASSERT_TRUE(harness.LoadJson(fixture, "7. DartGame"));
  harness.Step();
  EXPECT_EQ(Count("Systems (DartGameScript) does nothing: dartBoard needs a CircleCollider2D to tell a hit from a miss"), 1);
  Vector3 aim = At("Crosshair");
  Click("Canvas/Throw");
  harness.Step(30);
  EXPECT_EQ(At("Crosshair"), aim);
  EXPECT_EQ(At("Darts/Dart 1"), Vector3(0, -3, 0));
  // The log was last cleared in SetUp, so this covers the reload and the click: not even the
  // throw's sound was played.
  EXPECT_TRUE(AudioLog::Entries().empty());
}
}  // namespace
