/*
 * Plays the shipped street with a simulated finger and checks what the child would then see and
 * hear: where things lie, their layer, depth and size, their animations and their sounds. SetUp
 * loads the scene, runs one frame and clears the audio log, so the sounds found later come from
 * the test's own play. Carry returns with the drop still pending, so a test steps kDropFrames to
 * run the drop and kSettleFrames to let the thing come to rest before it checks the final place.
 * Sounds pile up in the log until it is cleared, which matters where one clip serves two events.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "characters/AttacherObjects.h"
#include "characters/CharacterBarController.h"
#include "characters/CharacterManager.h"
#include "characters/ClothAttacherObjects.h"
#include "platform/anim/Animator.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "input/MainScript.h"
#include "interaction/Interactable.h"
#include "interaction/InteractableEventHandler.h"
#include "interaction/ItemMover.h"
#include "interaction/PlacingObjectData.h"
#include "platform/audio/AudioLog.h"
#include "platform/backend/headless/Harness.h"
#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "props/CameraController.h"
#include "props/LockerObject.h"
#include "props/ObjectGenerator.h"
#include "props/StateChangerObject.h"
#include "props/SwitcherObject.h"
#include "platform/ui/RectTransform.h"

namespace {
// At 60 frames a second these times are 6, 30 and 48 frames; the counts of 7, 40 and 50 leave a
// margin of 1, 10 and 2 so that the last frame is surely past.
constexpr int kDropFrames = 7;     // the item mover drops 0.1 s after the release
constexpr int kSettleFrames = 40;  // the longest settling tween, 0.5 s, and a little more
constexpr int kSlideFrames = 50;   // the character bar's slide, 0.8 s, and its completion

// The street scene as it ships, played with the finger through the headless harness.
class Street : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(harness.Load("2. OutsideScene"));
    harness.Step();
    // Cleared last, or sounds from loading and the first frame would satisfy Heard before the
    // finger has done anything.
    AudioLog::Clear();
  }

  GameObject* Find(const std::string& path) {
    // A missing path is recorded as a failure but the test goes on, since gtest's fatal checks
    // need a function returning void. The caller then holds a null pointer.
    GameObject* o = harness.Find(path);
    EXPECT_TRUE(o) << path;
    return o;
  }

  // Presses the middle of the object's collider, drags it in small steps until its pivot (the
  // bottom of its picture) is at `foot`, and lets go; returns with the drop not yet run.
  void Carry(GameObject* object, Vector2 foot) {
    Vector3 grip = object->GetComponent<Collider2D>()->bounds().center;
    Vector3 start = object->transform.position();
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(harness.PressWorld({grip.x, grip.y}));
    ASSERT_EQ(ItemMover::selectedItem.get(), object) << "the press picks it up";
    // Shifts the target by the distance from pivot to grip. With the pivot at (2, 0), the grip at
    // (2, 1) and a foot of (5, 3), the finger ends at (5, 4).
    Vector2 from{grip.x, grip.y}, to{foot.x + grip.x - start.x, foot.y + grip.y - start.y};
    // The last step has i / 12 = 1, so the finger ends on the target itself.
    for (int i = 1; i <= 12; ++i) harness.MoveWorld(from + (to - from) * (i / 12.0f));
    harness.Release();
  }

  static int Order(GameObject* o) { return o->GetComponent<Interactable>()->GetLowesetSortingOrder(); }
  static const std::string& Layer(GameObject* o) { return o->GetComponent<SpriteRenderer>()->sortingLayerName; }
  static int WorldDepth(GameObject* o) {
    return Interactable::WorldDepth(MainScript::maxHeightFromCenter, o->transform.position().y);
  }
  // The scale the item mover's rule gives at the object's height.
  static float ScaleByHeight(GameObject* o) {
    const ItemMover& m = *ItemMover::instance;
    // The ratio is 0 at the centre line and 1 at BottomYLimit, and is clamped beyond both. Halfway
    // to the limit, t = 0.5 gives the mean of minScaling and maxScaling.
    float t = std::clamp(o->transform.position().y / m.BottomYLimit, 0.0f, 1.0f);
    return m.minScaling + (m.maxScaling - m.minScaling) * t;
  }
  static bool Heard(const std::string& clip) { return !AudioLog::Of(clip).empty(); }
  // Presses the bar's button, on the screen where the child sees it.
  void PressTheBarsButton() {
    auto* button = Find("Character bar button/Button")->GetComponent<RectTransform>().get();
    // The button belongs to the screen and not to the street, so its middle is taken in screen
    // pixels and goes to Press rather than PressWorld.
    Rect r = button->screenRect();
    harness.Press({r.x + r.width / 2, r.y + r.height / 2});
    harness.Release();
  }
  static const std::string& MeshLayer(GameObject* person) {
    // People are drawn by skinned meshes, so their layer is read from a mesh among the children,
    // where Layer reads the object's own SpriteRenderer.
    return person->GetComponentInChildren<SkinnedSpriteMesh>(true)->sortingLayerName;
  }

  static float CameraX() { return Camera::main()->transform().position().x; }
  // Drags the sky sideways with the finger until the camera is at `x` (within its limits).
  void PanTo(float x) {
    // The view is 10 units high on 720 pixels, which makes 72 pixels to a unit.
    const float pixelsPerUnit = 720 / 10.0f;
    // The street follows the finger, so the camera goes the other way. From 0 to x = -5 the finger
    // moves from 640 to 640 + 5 * 72 = 1000, to the right.
    float from = 640, to = 640 + (CameraX() - x) * pixelsPerUnit;
    harness.Press({from, 700});
    for (int i = 1; i <= 10; ++i) harness.Move({from + (to - from) * (i / 10.0f), 700});
    harness.Release();
  }
  void Tap(Vector2 world) {
    ASSERT_TRUE(harness.PressWorld(world));
    harness.Release();
  }
  // The middle of the object's collider.
  Vector2 Middle(const std::string& path) {
    // Read anew at each call, so a thing that has moved, such as a door that swung open, is
    // pressed where it is now.
    Vector3 c = Find(path)->GetComponent<Collider2D>()->bounds().center;
    return {c.x, c.y};
  }

  Harness harness;
};

TEST_F(Street, EveryThingStartsSettledOnItsPlaceAndIsEasyToGrab) {
  harness.Step(kSlideFrames);  // the people wait in the closed bar, out of sight
  EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 6) << "the background is 12 units high";
  Camera* camera = Camera::main();
  ASSERT_TRUE(camera);
  const float halfStreet = 16;  // the background is 32 units wide; the camera pans across it
  auto items = GameObject::FindObjectsOfType<Interactable>();
  ASSERT_GE(items.size(), 12u);
  for (Interactable* item : items) {
    GameObject* o = item->gameObject();
    SCOPED_TRACE(o->path());
    auto* sprite = o->GetComponent<SpriteRenderer>().get();
    ASSERT_TRUE(sprite && sprite->sprite);
    EXPECT_GE(sprite->sprite->sizeInUnits().x, 0.8f) << "wide enough for a small finger at full scale";
    EXPECT_TRUE(o->GetComponent<Collider2D>());
    EXPECT_TRUE(item->tappingSound);
    EXPECT_FALSE(item->arrayOfObjectPlacedSounds.empty());
    EXPECT_FALSE(item->arrayOfAreasToCollideWith.empty());
    EXPECT_EQ(Layer(o), "Default");
    Bounds b = sprite->bounds();
    // Distance of the centre from the middle plus half the width must stay within 15.7: a picture
    // 2 units wide centred at 14.8 reaches 15.8 and fails.
    EXPECT_LE(std::abs(b.center.x) + b.extents.x, halfStreet - 0.3f) << "within the street";

    GameObject* parent = o->parent();
    // A placed thing hangs under a point, and the point under the area that lists it: for
    // "Street/Shop shelf/Spot 1/Apple" the parent is Spot 1 and the area is looked for on the
    // shelf.
    auto* area = parent && parent->parent() ? parent->parent()->GetComponent<PlacingObjectData>().get() : nullptr;
    bool onPoint = area && std::count(area->arrayOfPoints.begin(), area->arrayOfPoints.end(), Ref<GameObject>(parent));
    // A thing on a point takes its depth from the area and sits at local zero; one in the open
    // takes both depth and scale from its height.
    if (onPoint) {
      EXPECT_EQ(Order(o), area->getSortingOrderToPlace()) << "just in front of its place";
      EXPECT_EQ(o->transform.localPosition(), Vector3::zero());
    } else {
      EXPECT_EQ(Order(o), WorldDepth(o)) << "depth from its height";
      EXPECT_NEAR(o->transform.localScale().x, ScaleByHeight(o), 1e-4) << "scale from its height";
    }
    for (Interactable* other : items) {
      if (other == item) continue;
      // Compares the boxes around the pictures, so two things fail here when their boxes meet,
      // even if the art inside leaves a gap.
      EXPECT_FALSE(b.Intersects(other->GetComponent<SpriteRenderer>()->bounds())) << other->gameObject()->path();
    }
  }
}

TEST_F(Street, TheBallSitsOnTheFreeSeatOfTheBench) {
  GameObject* ball = Find("Ball");
  GameObject* bench = Find("Street/Bench");
  GameObject* seat = Find("Street/Bench/Seat 2");
  ASSERT_TRUE(ball && bench && seat);
  Vector3 scale = ball->transform.localScale();
  Carry(ball, {seat->transform.position().x, seat->transform.position().y + 0.2f});
  EXPECT_TRUE(Heard("bounce")) << "its tapping sound";
  // The drop has not run yet, so the ball is still on the layer it was given for dragging.
  EXPECT_EQ(Layer(ball), "Drag_Layer");
  // Picking up and placing play the same clip; without clearing, the first bounce would pass for
  // the second.
  AudioLog::Clear();
  harness.Step(kDropFrames + kSettleFrames);

  EXPECT_EQ(ball->parent(), seat);
  Vector3 at = ball->transform.position(), expected = seat->transform.position();
  EXPECT_NEAR(at.x, expected.x, 1e-4);
  EXPECT_NEAR(at.y, expected.y, 1e-4);
  EXPECT_EQ(Layer(ball), "Default");
  EXPECT_EQ(Order(ball), bench->GetComponent<SpriteRenderer>()->sortingOrder + 1) << "just in front of the bench";
  EXPECT_EQ(ball->transform.localScale(), scale) << "the size it started with";
  EXPECT_TRUE(Heard("bounce")) << "its placement sound";
}

TEST_F(Street, TheTeddyDroppedInTheBinComesBackToItsSeat) {
  GameObject* teddy = Find("Street/Bench/Seat 1/Teddy");
  GameObject* bin = Find("Street/Bin");
  ASSERT_TRUE(teddy && bin);
  GameObject* seat = teddy->parent();
  Vector3 scale = teddy->transform.localScale();
  // Depth, seat and scale are noted before the carry, to be compared when the teddy is back.
  int order = Order(teddy);
  harness.Step(kSettleFrames);  // the bench's first-visit drop has settled it on its seat
  Carry(teddy, {bin->transform.position().x, bin->transform.position().y + 1.2f});
  EXPECT_TRUE(Heard("squeak"));
  // Steps just far enough for the drop: lying in the bin is a passing state, and after the
  // settling frames below the teddy has left it again.
  harness.Step(kDropFrames);

  EXPECT_EQ(teddy->parent(), Find("Street/Bin/Mouth")) << "it goes into the bin";
  EXPECT_LT(Order(teddy), bin->GetComponent<SpriteRenderer>()->sortingOrder) << "inside, behind the rim";
  EXPECT_TRUE(Heard("bin"));
  harness.Step(kSettleFrames);

  EXPECT_EQ(teddy->parent(), seat) << "back on its seat";
  EXPECT_EQ(teddy->transform.localPosition(), Vector3::zero());
  EXPECT_EQ(teddy->transform.localScale(), scale);
  EXPECT_EQ(Order(teddy), order);
  EXPECT_EQ(Layer(teddy), "Default");
}

TEST_F(Street, AFruitLetGoOverTheRoadFallsOntoIt) {
  GameObject* apple = Find("Street/Shop shelf/Spot 1/Apple");
  GameObject* road = Find("Street/Road");
  ASSERT_TRUE(apple && road);
  Carry(apple, {0.5f, -3.9f});
  EXPECT_TRUE(Heard("pickup"));
  // Ten frames after the drop the fall is under way but unfinished, so the height must lie
  // strictly between the release point and the road.
  harness.Step(kDropFrames + 10);
  float y = apple->transform.position().y;
  EXPECT_LT(y, -3.9f) << "falling";
  EXPECT_GT(y, road->transform.position().y);
  harness.Step(kSettleFrames);

  EXPECT_EQ(apple->parent(), nullptr) << "it left the shelf";
  EXPECT_NEAR(apple->transform.position().x, 0.5f, 1e-4) << "straight down";
  EXPECT_FLOAT_EQ(apple->transform.position().y, road->transform.position().y);
  EXPECT_EQ(Layer(apple), "Default");
  // Things in the open are layered by height, and the road is lower than the pavement, so the
  // apple comes in front of the bag.
  EXPECT_EQ(Order(apple), WorldDepth(apple)) << "in front of everything on the pavement";
  EXPECT_GT(Order(apple), Order(Find("Bag")));
  EXPECT_NEAR(apple->transform.localScale().x, ItemMover::instance->maxScaling, 1e-4) << "near, so full size";
}

TEST_F(Street, TheWateringCanTiltsAndSprinklesWhileCarried) {
  GameObject* can = Find("Watering can");
  GameObject* soil = Find("Street/Flower bed/Soil");
  ASSERT_TRUE(can && soil);
  ParticleSystem* drops = can->GetComponent<InteractableEventHandler>()->grainPS.get();
  ASSERT_TRUE(drops);
  Vector3 grip = can->GetComponent<Collider2D>()->bounds().center;
  ASSERT_TRUE(harness.PressWorld({grip.x, grip.y}));
  // Forty small moves, 0.8 to the right and 0.4 up in all, keep the can in the hand long enough to
  // tilt fully and pour.
  for (int i = 1; i <= 40; ++i) harness.MoveWorld({grip.x + i * 0.02f, grip.y + i * 0.01f});

  // Angles read back between 0 and 360, so a tilt of -45 degrees appears as 315.
  EXPECT_NEAR(can->transform.eulerAngles().z, 360 - 45, 0.1) << "tipped forward, spout down";
  auto loops = AudioLog::Of("sprinkle_loop");
  // One entry after forty moves shows that the loop was started once and not again on each move.
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_TRUE(loops[0].loop);
  EXPECT_EQ(loops[0].source, SoundManager::instance->loopSource->gameObject()->path());
  EXPECT_TRUE(SoundManager::instance->loopSource->isPlaying());
  EXPECT_GT(drops->particleCount(), 5) << "water pours from the spout";

  harness.Release();
  harness.Step(kDropFrames + 15);
  EXPECT_NEAR(can->transform.eulerAngles().z, 0, 0.1) << "upright again";
  EXPECT_FALSE(SoundManager::instance->loopSource->isPlaying());
  EXPECT_EQ(AudioLog::Of("sprinkle_loop", AudioLog::Kind::Stop).size(), 1u);
  EXPECT_FALSE(drops->isEmitting());
  EXPECT_EQ(can->parent(), nullptr) << "set down on the pavement";
}
TEST_F(Street, TheFingerPansTheStreetToBothEndsAndNoFurther) {
  harness.Step(kSlideFrames);  // the bar closes at the start, holding the camera pause flag
  CameraController* controller = CameraController::instance.get();
  ASSERT_TRUE(controller);
  // Half the view's width is 5 * 1280 / 720, about 8.89 units, which leaves the camera a range of
  // about -7.11 to 7.11 on a street reaching from -16 to 16.
  const float halfView = 5 * 1280.0f / 720;
  EXPECT_NEAR(controller->minimum_CameraX, -16 + halfView, 1e-4);
  EXPECT_NEAR(controller->maximum_CameraX, 16 - halfView, 1e-4);
  PanTo(-20);
  EXPECT_NEAR(CameraX(), controller->minimum_CameraX, 1e-4) << "the bank's end";
  // The camera must stay at the limit after the finger has let go, with no drift in the frames
  // that follow.
  harness.Step(30);
  EXPECT_NEAR(CameraX(), controller->minimum_CameraX, 1e-4);
  PanTo(20);
  EXPECT_NEAR(CameraX(), controller->maximum_CameraX, 1e-4) << "the garage's end";
  PanTo(0);
  EXPECT_NEAR(CameraX(), 0, 0.02);
}

TEST_F(Street, ALetterComesOutOfThePostBoxAndThePannedStreetStaysPut) {
  // Asks for more than the camera's limit of about -7.11, so the pan stops at the left end.
  PanTo(-9);
  GameObject* letter = Find("Props/Post box/Shelf/Spot/Letter");
  ASSERT_TRUE(letter);
  EXPECT_FALSE(letter->GetComponent<Interactable>()->isAllowToDrag) << "the box is shut";
  Tap(Middle("Props/Post box/Door"));
  EXPECT_TRUE(Heard("postbox_open"));
  // The door needs about a second to swing to its 110 degrees, and until it is open the letter
  // cannot be picked up.
  harness.Step(62);
  EXPECT_NEAR(Find("Props/Post box/Door")->transform.eulerAngles().y, 110, 0.01);
  // Noted after the pan and before the carry, so a shift of the camera can come only from dragging
  // the letter or its settling.
  float cameraX = CameraX();
  Carry(letter, {-8.8f, -3.2f});
  harness.Step(kDropFrames + kSettleFrames);
  EXPECT_EQ(letter->parent(), nullptr) << "out on the pavement";
  EXPECT_NEAR(letter->transform.position().x, -8.8f, 1e-3);
  EXPECT_NEAR(CameraX(), cameraX, 1e-5) << "carrying the letter never pans";
  Tap(Middle("Props/Post box/Door"));
  EXPECT_TRUE(Heard("postbox_close"));
  // Shutting the box locks what is inside; the letter no longer hangs under it and must stay
  // draggable.
  EXPECT_TRUE(letter->GetComponent<Interactable>()->isAllowToDrag) << "what is out stays free";
}

TEST_F(Street, TheLampAndTheFountainSwitchOnAndOff) {
  PanTo(-12);
  GameObject* glow = Find("Props/Street lamp/Glow");
  // The lamp is tapped at a fixed point of the street, so moving it in the scene means changing
  // this tap and the one at the end.
  Tap({-8.08f, 1.5f});
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_TRUE(Heard("lamp_switch"));
  auto* fountain = harness.Find<SwitcherObject>("Props/Fountain");
  Tap(Middle("Props/Fountain"));
  // The drops need time to gather before they are counted.
  harness.Step(60);
  EXPECT_TRUE(fountain->audioSourceObject->isPlaying());
  EXPECT_TRUE(AudioLog::Of("fountain_loop").back().loop);
  EXPECT_GT(harness.Find<ParticleSystem>("Props/Fountain/Drops")->particleCount(), 10);
  Tap(Middle("Props/Fountain"));
  // Checked with no frames stepped in between: the sound must stop with the tap itself.
  EXPECT_FALSE(fountain->audioSourceObject->isPlaying());
  Tap({-8.08f, 1.5f});
  EXPECT_FALSE(glow->activeSelf());
}

TEST_F(Street, TheAwningTheFlagTheBellAndTheKioskAnswerATap) {
  auto* awning = harness.Find<SpriteRenderer>("Props/Awning");
  Tap(Middle("Props/Awning"));
  EXPECT_EQ(awning->sprite->name, "street/awning_half");
  EXPECT_TRUE(Heard("awning_roll"));
  Tap({1.6f, 2.5f});
  EXPECT_TRUE(harness.Find<Animator>("Props/Flag")->IsInState("FlagDown"));
  EXPECT_TRUE(Heard("flag_flap"));
  Tap(Middle("Props/Bell post"));
  EXPECT_TRUE(Heard("bell_sparkle"));
  harness.Step(10);
  EXPECT_GT(harness.Find<ParticleSystem>("Props/Bell post/Burst/Red strips")->particleCount(), 5);
  EXPECT_GT(std::abs(Find("Props/Bell post/Bell")->transform.localEulerAngles().z), 1) << "the bell swings";
  auto* kiosk = harness.Find<LockerObject>("Props/Toy kiosk");
  Tap(Middle("Props/Toy kiosk/Closed"));
  EXPECT_EQ(kiosk->CurrentState(), lockerState::open);
  EXPECT_TRUE(Heard("cabinet_open"));
  // Tests the whole chain of parents, since the book shows only if the shelf that the open kiosk
  // reveals is active too.
  EXPECT_TRUE(Find("Props/Toy kiosk/Shelf/Spot/Book")->activeInHierarchy());
  // About 1.6 s more lets the lowering end, after which the flag must pass into its half-mast wave
  // without another tap.
  harness.Step(96);
  EXPECT_TRUE(harness.Find<Animator>("Props/Flag")->IsInState("FlagWaveLow")) << "it waves on at half-mast";
}

TEST_F(Street, ThreeIceCreamsComeStraightOutOfTheCartIntoTheFinger) {
  PanTo(-5);
  std::vector<std::string> flavours;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(harness.PressWorld(Middle("Props/Ice-cream cart")));
    // The press lands on the cart, yet what is held is a new scoop: the cart hands it over within
    // the same press, with no second touch.
    GameObject* scoop = ItemMover::selectedItem.get();
    ASSERT_TRUE(scoop) << "in the finger at once";
    flavours.push_back(scoop->GetComponent<SpriteRenderer>()->sprite->name);
    // The targets lie 1.2 apart, at x = -3, -1.8 and -0.6, so the scoops are set down side by
    // side.
    Vector2 to{-3.0f + 1.2f * i, -3.4f};
    for (int k = 1; k <= 8; ++k) harness.MoveWorld(Middle("Props/Ice-cream cart") + (to - Middle("Props/Ice-cream cart")) * (k / 8.0f));
    harness.Release();
    harness.Step(kDropFrames + kSettleFrames);
    EXPECT_EQ(scoop->parent(), nullptr);
    EXPECT_TRUE(scoop->activeSelf());
    EXPECT_EQ(Layer(scoop), "Default");
  }
  // The flavours come in a fixed order, so this compares the sequence and not just the set.
  EXPECT_EQ(flavours, (std::vector<std::string>{"street/ice_cream_chocolate", "street/ice_cream_mint", "street/ice_cream_lemon"}));
  EXPECT_EQ(AudioLog::Of("icecream_plop").size(), 3u);
  EXPECT_EQ(harness.Find<ObjectGenerator>("Props/Ice-cream cart")->currentIndexToActive, 3);
}

TEST_F(Street, TheCranesArmFollowsTheFingerWithItsMotorRunning) {
  // Past the right limit of about 7.11, so the camera ends at the far right, where the crane is
  // within reach.
  PanTo(9);
  GameObject* hook = Find("Props/Toy crane/Arm 1/Arm 2/Hook");
  GameObject* arm = Find("Props/Toy crane/Arm 1");
  // The angle, the hook's place and the camera are noted at rest; the checks below compare against
  // them and not against fixed numbers of the scene.
  float restAngle = arm->transform.localEulerAngles().z;
  Vector3 rest = hook->transform.position();
  float cameraX = CameraX();
  ASSERT_TRUE(harness.PressWorld(Middle("Props/Toy crane/Arm 1/Arm 2/Hook")));
  Vector2 grip = Middle("Props/Toy crane/Arm 1/Arm 2/Hook");
  for (int k = 1; k <= 20; ++k) harness.MoveWorld(grip + Vector2{-1.2f, -0.8f} * (k / 20.0f));
  EXPECT_TRUE(Heard("crane_motor_loop"));
  EXPECT_TRUE(AudioLog::Of("crane_motor_loop").back().loop);
  Vector3 now = hook->transform.position();
  // The finger moved 1.2 left and 0.8 down; the hook has to cover at least 0.8 and 0.4 of that,
  // which leaves room for it to trail behind.
  EXPECT_LT(now.x, rest.x - 0.8f) << "the hook went left with the finger";
  EXPECT_LT(now.y, rest.y - 0.4f);
  EXPECT_NEAR(hook->transform.eulerAngles().z, 0, 0.01) << "hanging straight down";
  EXPECT_GT(std::abs(arm->transform.localEulerAngles().z - restAngle), 5) << "the arm bent";
  EXPECT_NEAR(CameraX(), cameraX, 1e-5) << "no pan while the crane holds the press";
  harness.Release();
  harness.Step(30);
  EXPECT_EQ(AudioLog::Of("crane_motor_loop", AudioLog::Kind::Stop).size(), 1u) << "the motor stops with the arm";
}

TEST_F(Street, APersonFromTheBarSitsIsDressedHoldsAnAppleAndTheDogAndGoesBack) {
  // The bar closes by itself at the start, and that slide has to end before its button is pressed
  // to open it.
  harness.Step(kSlideFrames);
  auto* bar = CharacterBarController::instance.get();
  ASSERT_TRUE(bar);
  PressTheBarsButton();
  EXPECT_TRUE(Heard("bar_open"));
  harness.Step(kSlideFrames);
  ASSERT_TRUE(bar->isCharacterPanelOpen);

  // Out of the bar and onto the free seat of the bench.
  GameObject* mia = Find("Main Camera/Character bar/Point 6/Mia");
  GameObject* seat = Find("Street/Bench/Seat 2");
  ASSERT_TRUE(mia && seat);
  auto* person = mia->GetComponent<CharacterManager>().get();
  Carry(mia, {seat->transform.position().x, seat->transform.position().y + 0.2f});
  EXPECT_TRUE(Heard("person_pickup"));
  harness.Step(kDropFrames + kSettleFrames);
  EXPECT_EQ(mia->parent(), seat);
  EXPECT_TRUE(mia->GetComponent<Animator>()->IsInState("Sit"));
  EXPECT_EQ(MeshLayer(mia), "Default");
  // A seated person is layered like a thing put on the bench, one step in front of it.
  EXPECT_EQ(Order(mia), Find("Street/Bench")->GetComponent<SpriteRenderer>()->sortingOrder + 1);
  EXPECT_TRUE(Heard("person_place"));

  // Dressed in a raincoat from the rack: the rack's coat turns into her own clothes.
  GameObject* coat = Find("Clothes rack/Spot 1/Raincoat");
  ASSERT_TRUE(coat);
  Carry(coat, {mia->transform.position().x, mia->transform.position().y + 0.5f});
  // The change of clothes belongs to the drop, so it is checked before the coat has had time to
  // fall.
  harness.Step(kDropFrames);
  EXPECT_EQ(person->currentDressNumber, 1);
  EXPECT_TRUE(person->arrayOfDress[1]->activeSelf());
  EXPECT_FALSE(person->arrayOfDress[0]->activeSelf());
  // The rack's coat takes over dress 0 as she puts on dress 1: the two are exchanged, so no
  // garment is lost.
  EXPECT_EQ(coat->GetComponent<ClothAttacherObjects>()->currentIndexHolding, 0);
  harness.Step(kSettleFrames);
  EXPECT_FLOAT_EQ(coat->transform.position().y, Find("Street/Pavement")->transform.position().y);

  // An apple in her left hand, the dog's lead in her right.
  GameObject* apple = Find("Street/Shop shelf/Spot 1/Apple");
  GameObject* handle = Find("Lead handle");
  ASSERT_TRUE(apple && handle);
  GameObject* left = person->arrayOfHands[0].get();
  GameObject* right = person->arrayOfHands[1].get();
  Carry(apple, {left->transform.position().x, left->transform.position().y});
  harness.Step(kDropFrames + kSettleFrames);
  // A held thing hangs under the hand's holding point and not under the hand itself.
  EXPECT_EQ(apple->parent(), CharacterManager::HoldingPoint(left));
  EXPECT_GT(Order(apple), person->GetHighestSortingOrder() - 3) << "in front of her";
  // Noted before the lead is taken, since it must return to this very place when her hands are
  // emptied.
  Vector3 leadHome = handle->transform.position();
  Carry(handle, {right->transform.position().x, right->transform.position().y});
  EXPECT_TRUE(Heard("dog_bark"));
  harness.Step(kDropFrames + kSettleFrames);
  EXPECT_EQ(handle->parent(), CharacterManager::HoldingPoint(right));
  auto* lead = handle->GetComponent<AttacherObjects>()->threadUsing->myThreadRenderer.get();
  // The thread's first point is fixed to the dog's collar and its last follows the handle, so the
  // two ends are checked separately.
  EXPECT_EQ(lead->GetPosition(0), Find("Dog/Collar")->transform.position());
  Vector3 clip = handle->GetComponent<AttacherObjects>()->endingMovingPoint->transform.position();
  EXPECT_NEAR(Vector3::Distance(lead->GetPosition(lead->positionCount() - 1), clip), 0, 0.01f)
      << "the lead runs from the dog to her hand";

  // Back into the bar: her hands are emptied, the things go home.
  GameObject* point = Find("Main Camera/Character bar/Point 8");
  // Carry would press the middle of her collider, where the things in her hands can take the
  // press. This point lies 0.35 in and 0.15 down from the upper right corner of her box.
  Vector3 head = mia->GetComponent<Collider2D>()->bounds().max() - Vector3(0.35f, 0.15f, 0);
  ASSERT_TRUE(harness.PressWorld({head.x, head.y}));
  ASSERT_EQ(ItemMover::selectedItem.get(), mia) << "pressed on her head, away from what she holds";
  // Adds the offset from her position to the grip, so that she herself, and not the finger, comes
  // to 0.3 above the bar's point.
  Vector3 to = point->transform.position() + Vector3(0, 0.3f, 0) + (head - mia->transform.position());
  for (int i = 1; i <= 12; ++i) {
    Vector3 at = Vector3::Lerp(head, to, i / 12.0f);
    harness.MoveWorld({at.x, at.y});
  }
  harness.Release();
  // No frame is stepped after the release: returning to the bar, shrinking to 0.7 and emptying her
  // hands must be done at once, unlike a drop on the street.
  EXPECT_EQ(mia->parent(), point);
  EXPECT_EQ(mia->transform.localScale(), Vector3(0.7f, 0.7f, 1));
  EXPECT_EQ(MeshLayer(mia), "Character_Layer");
  // The apple goes back under the spot it was taken from, while the lead's handle, which had no
  // parent at the start, goes back to having none.
  EXPECT_EQ(apple->parent(), Find("Street/Shop shelf/Spot 1"));
  EXPECT_EQ(handle->parent(), nullptr);
  EXPECT_NEAR(Vector3::Distance(handle->transform.position(), leadHome), 0, 1e-4) << "the lead back on its post";
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  harness.Step(kDropFrames);

  PressTheBarsButton();
  EXPECT_TRUE(Heard("bar_close"));
  harness.Step(kSlideFrames);
  EXPECT_FALSE(bar->isCharacterPanelOpen);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_NEAR(Camera::main()->transform().position().y, 0, 1e-4);
  // Only the drop's, the camera's and the saver's diagnostics, and the banner hidden by the camera.
  for (const std::string& line : Debug::Lines())
    EXPECT_TRUE(line == "Object is dragged inside an area" || line == "We raycasted and get an area with points or nor.." ||
                line == "False cc" || line == "True cc" || line.starts_with("Cross-network ads stand-in: HideBanner") ||
                line.starts_with("Saving Path Name = "))
        << "nothing went wrong on the way: " << line;
}
}  // namespace
