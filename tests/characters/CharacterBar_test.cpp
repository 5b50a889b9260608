/*
 * Drives the character bar through whole frames and simulated touches: sliding open and shut,
 * scrolling, window resizes, and characters moved onto, along and off its points. The fixture adds
 * a ground, and OpenBar brings a bar to its open, resting state, because a new bar first slides
 * shut. Tests then press, move and release, step long enough for slides or drops to end, and read
 * the result from which character is the child of which point. The scrolling cases run one test
 * body over several strip widths.
 */
#include "CharacterScene.h"
#include "characters/AttacherObjects.h"
#include "platform/core/Screen.h"
#include "statics/CameraControllerStatics.h"

namespace {
// 0.8 s at 60 frames a second makes 48 frames, plus one gives 49.
constexpr int kSlide = 49;  // 0.8 s and the frame its completion runs in

class Bar : public CharacterScene {
 protected:
  void SetUp() override {
    CharacterScene::SetUp();
    ground = AddGround("Pavement", {0, -2.6f, 0}, {30, 2.2f});
  }
  // A bar of `points` points with a character on each point listed in `standing`, opened.
  CharacterBarController* OpenBar(int points, std::vector<int> standing) {
    // A new bar closes itself first, so the helper waits a first frame and a full slide before it
    // presses the button, then a second slide until the bar is open.
    bar = AddBar(points);
    // `people` follows the order of `standing`, not the point numbers: with {1}, people[0] stands
    // on point 1.
    for (int i : standing)
      people.push_back(AddCharacter("P" + std::to_string(i), {}, bar->arrayOfStandingPoints[static_cast<size_t>(i)].get(), 20));
    Step(kSlide + 1);
    bar->PanelButtonFunction();
    Step(kSlide);
    return bar;
  }
  GameObject* Point(int i) const { return bar->arrayOfStandingPoints[static_cast<size_t>(i)].get(); }
  GameObject* On(int i) const {
    // Null means the point is free; with several children just the first is seen, so tests that
    // must rule out a second one check childCount.
    GameObject* p = Point(i);
    return p->transform.childCount() ? p->transform.GetChild(0)->gameObject() : nullptr;
  }
  CharacterBarController* bar = nullptr;
  std::vector<CharacterManager*> people;
  GameObject* ground = nullptr;
};

TEST_F(Bar, TheButtonSlidesTheBarIntoViewAndOutAgain) {
  bar = AddBar(3);
  CharacterManager* kid = AddCharacter("Kid", {}, bar->arrayOfStandingPoints[1].get(), 20);
  Step();
  Button* button = bar->characterPanelButton.get();
  const float height = 1.8f;
  // The view reaches 5 units below the camera, so a centre at -5 - 0.9 = -5.9 puts the strip's top
  // edge exactly on the view's lower edge.
  EXPECT_NEAR(bar->transform().position().y, -5 - height / 2, 1e-4) << "just below the view";
  EXPECT_FALSE(button->interactable) << "closing before its first frame";
  Step(kSlide);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_TRUE(button->interactable);
  EXPECT_NEAR(kid->transform().localScale().x, 0.1f, 1e-4);
  EXPECT_FALSE(kid->isAllowToDrag);

  bar->PanelButtonFunction();
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(CameraControllerStatics::stop);
  EXPECT_FALSE(kid->arrayOfHands[0]->activeSelf()) << "no hands in the bar";
  // 47 frames are one short of the 48 the slide takes; the two after them reach the end and the
  // frame its completion runs in.
  Step(kSlide - 2);
  EXPECT_TRUE(bar->stop) << "still sliding";
  Step(2);
  // It is the camera that ends up lower: at -1.8 its lower edge lies at -6.8, where the strip's
  // bottom is with its centre at -5.9, the same height as when closed.
  EXPECT_NEAR(camera->transform().position().y, -height, 1e-4);
  EXPECT_NEAR(bar->transform().position().y - height / 2, camera->transform().position().y - 5, 1e-4)
      << "its bottom on the view's";
  EXPECT_NEAR(button->transform().localPosition().y, 190, 1e-3);
  EXPECT_NEAR(kid->transform().localScale().x, 0.7f, 1e-4);
  EXPECT_TRUE(kid->isAllowToDrag);
  EXPECT_TRUE(bar->isCharacterPanelOpen);
  EXPECT_FALSE(bar->stop);
  EXPECT_FALSE(CameraControllerStatics::stop);
  EXPECT_TRUE(button->interactable);

  bar->PanelButtonFunction();
  // Dragging is barred at the press itself, before any frame of the closing slide.
  EXPECT_FALSE(kid->isAllowToDrag);
  Step(kSlide);
  EXPECT_NEAR(camera->transform().position().y, 0, 1e-4);
  EXPECT_NEAR(button->transform().localPosition().y, 60, 1e-3);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_FALSE(bar->isCharacterPanelOpen);
}

struct ScrollCase {
  const char* label;
  float width;
  bool scrollingOff;
  // Half the strip less half the view: a 24 wide strip gives 12 - 8.89 = 3.11. A strip fitted to
  // the view has nothing to spare, so 0.
  float limit;  // the limits are -limit and +limit
};

class Scrolling : public Bar, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(Scrolling, TheStripScrollsUnderTheFingerWithinItsLimits) {
  const ScrollCase& c = GetParam();
  bar = AddBar(2);
  auto* strip = bar->GetComponent<SpriteRenderer>().get();
  strip->drawMode = SpriteDrawMode::Sliced;
  strip->size = {c.width, 1.8f};
  bar->isScrollingOff = c.scrollingOff;
  Step(kSlide + 1);
  bar->PanelButtonFunction();
  Step(kSlide);
  // Half the view's height, 5, times the 16:9 aspect: about 8.89 units.
  const float halfView = 5 * 16.0f / 9.0f;
  if (c.scrollingOff) {
    EXPECT_NEAR(strip->size.x, 2 * halfView, 1e-3) << "exactly as wide as the view";
  }
  EXPECT_NEAR(bar->minimum_CameraX, -c.limit, 1e-3);
  EXPECT_NEAR(bar->maximum_CameraX, c.limit, 1e-3);

  Vector3 on = {0, bar->transform().position().y, 0};
  PressAt(on);
  MoveTo(on + Vector3(1.5f, 0, 0));
  // A 1.5 drag fits within 3.11 and is followed in full; with a limit of 0 the strip does not move
  // at all.
  EXPECT_NEAR(bar->transform().localPosition().x, std::min(1.5f, c.limit), 1e-3);
  // 8 units to the left goes past the limit in each case, so the strip must halt at -limit.
  MoveTo(on + Vector3(-8, 0, 0));
  EXPECT_NEAR(bar->transform().localPosition().x, -c.limit, 1e-3);
  EXPECT_TRUE(CameraControllerStatics::stop) << "the camera does not pan with it";
  Release();
  EXPECT_FALSE(CameraControllerStatics::stop);
}

// The two resized strips come from opposite sides: 6 has to be stretched and 24 shrunk to the
// view's 17.78.
INSTANTIATE_TEST_SUITE_P(Strips, Scrolling,
                         ::testing::Values(ScrollCase{"wide", 24, false, 12 - 5 * 16.0f / 9.0f},
                                           ScrollCase{"narrow_resized", 6, true, 0},
                                           ScrollCase{"wide_resized", 24, true, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// The desktop window can be resized while the game runs: the strip keeps covering the bottom of
// the view, and a scrolling one its edges.
TEST_F(Bar, AResizedWindowRefitsAStripAsWideAsTheView) {
  bar = AddBar(2);
  auto* strip = bar->GetComponent<SpriteRenderer>().get();
  strip->drawMode = SpriteDrawMode::Sliced;
  strip->size = {6, 1.8f};
  bar->isScrollingOff = true;
  Step(kSlide + 1);
  // The height still shows 10 units, so a width of twice the height shows 20.
  Screen::width = Screen::height.get() * 2;  // while closed: half the view is 10 units wide
  bar->PanelButtonFunction();
  Step(kSlide);
  EXPECT_NEAR(strip->bounds().size().x, 20, 1e-3) << "as wide as the wider view when it opens";
  EXPECT_NEAR(bar->minimum_CameraX, 0, 1e-3);
  EXPECT_NEAR(bar->maximum_CameraX, 0, 1e-3);
  Screen::width = Screen::height.get();  // while open: half the view is 5 units wide
  Step();
  EXPECT_NEAR(strip->bounds().size().x, 10, 1e-3);
  // 0.9 is half the strip's height of 1.8, so its bottom edge lies on the view's.
  EXPECT_NEAR(bar->transform().position().y, camera->transform().position().y - 5 + 0.9f, 1e-4)
      << "still at the bottom of the view";
}

TEST_F(Bar, AResizedWindowKeepsAScrollingStripWithinItsNewLimits) {
  OpenBar(2, {});
  auto* strip = bar->GetComponent<SpriteRenderer>().get();
  strip->drawMode = SpriteDrawMode::Sliced;
  // The strip is widened after the bar has opened, so the limits must be worked out afresh in the
  // frame stepped below.
  strip->size = {30, 1.8f};
  Screen::width = Screen::height.get();  // half the view 5 units: limits -10 and 10
  Step();
  Vector3 on = {0, bar->transform().position().y, 0};
  PressAt(on);
  MoveTo(on + Vector3(-12, 0, 0));
  Release();
  // The drag of -12 is held at -10. This has to be true first, as a strip already within the later
  // limits would not show that the resize pulls it back.
  ASSERT_NEAR(bar->transform().localPosition().x, -10, 1e-3);
  Screen::width = Screen::height.get() * 2;  // half the view 10 units: limits -5 and 5
  Step();
  EXPECT_NEAR(bar->minimum_CameraX, -5, 1e-3);
  EXPECT_NEAR(bar->maximum_CameraX, 5, 1e-3);
  // At -10 the right end of the 30 wide strip would lie at 5, well inside a view that now reaches
  // 10; at -5 it lies exactly at 10.
  EXPECT_NEAR(bar->transform().localPosition().x, -5, 1e-3) << "its end not inside the view";
}

TEST_F(Bar, ACharacterDraggedOverTheRowPushesItsNeighboursTowardsTheFreePoint) {
  OpenBar(5, {0, 1, 2, 3});
  // Lifting the character from point 3 leaves that point free, so the others have somewhere to
  // move: 0 to 1, 1 to 2 and 2 to 3.
  GameObject* dragged = On(3);
  PressAt(dragged->GetComponent<Collider2D>()->bounds().center);
  MoveTo(Point(0)->transform.position() + Vector3(0.3f, 0.4f, 0));
  EXPECT_EQ(On(0), nullptr) << "point 0 is free for it";
  EXPECT_EQ(On(1), people[0]->gameObject());
  EXPECT_EQ(On(2), people[1]->gameObject());
  EXPECT_EQ(On(3), people[2]->gameObject());
  // The points are 1.5 apart. The character already belongs to point 1 but is still drawn over
  // point 0, hence -1.5 from its new parent.
  EXPECT_NEAR(people[0]->transform().localPosition().x, -1.5f, 1e-4) << "they slide from where they stood";
  // 0.25 s is 15 frames, plus one for the end of the slide.
  Step(16);
  EXPECT_NEAR(people[0]->transform().localPosition().x, 0, 1e-4) << "to the point's centre in 0.25 s";

  MoveTo(Point(4)->transform.position() + Vector3(-0.3f, 0.4f, 0));
  EXPECT_EQ(On(0), people[0]->gameObject()) << "and back the other way";
  EXPECT_EQ(On(1), people[1]->gameObject());
  EXPECT_EQ(On(2), people[2]->gameObject());
  EXPECT_EQ(On(4), nullptr);
  Release();
  Step(kDrop);
  EXPECT_EQ(On(4), dragged) << "taken onto the free point";
}

TEST_F(Bar, ACharacterLetGoOverTheStripStandsOnTheNearestFreePointWithEmptyHands) {
  OpenBar(3, {});
  CharacterManager* kid = AddCharacter("Kid", {0, -2.5f, 0});
  Interactable* apple = AddObject("Apple", {4, -2.5f, 0});
  kid->GetComponent<Animator>()->clips.push_back(Clip("people/kid/Wave"));
  Step();
  // Another state is started first, so that finding the character in Rest later proves that the
  // bar reset its pose.
  kid->GetComponent<Animator>()->Play("Wave");
  apple->transform().SetParent(&HandPoint(kid, 0)->transform);
  // The 0.3 offset lets the character go beside the point, so local position zero afterwards shows
  // that it was placed on the centre.
  Carry(kid->gameObject(), Point(2)->transform.position() + Vector3(0.3f, 0, 0));
  EXPECT_EQ(ItemMover::selectedItem.get(), nullptr) << "the bar took it over at the release";
  EXPECT_EQ(On(2), kid->gameObject());
  EXPECT_EQ(kid->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(kid->transform().localScale(), Vector3(0.7f, 0.7f, 1));
  EXPECT_EQ(Mesh(kid, "SpriteMeshes/Torso")->sortingLayerName, "Character_Layer");
  EXPECT_TRUE(kid->GetComponent<Animator>()->IsInState("Rest")) << "its resting pose";
  EXPECT_EQ(apple->gameObject()->parent(), nullptr) << "the apple went back where it started";
  EXPECT_EQ(apple->transform().position(), Vector3(4, -2.5f, 0));
  EXPECT_FALSE(kid->arrayOfHands[0]->activeSelf());
  // The release also set off the item mover's own drop, which runs over the next frames; it must
  // not move a character the bar has already placed.
  Step(kDrop);
  EXPECT_EQ(On(2), kid->gameObject()) << "the item mover's drop finds nothing to drop";
}

TEST_F(Bar, AFullBarTakesNobodyAndTheCharactersOwnDropFollows) {
  OpenBar(2, {0, 1});
  CharacterManager* extra = AddCharacter("Extra", {0, -2.5f, 0});
  Step();
  Carry(extra->gameObject(), Point(1)->transform.position());
  Step(kDrop);
  // Counting children, not just looking at the first, would reveal a second character squeezed
  // onto a taken point.
  EXPECT_EQ(Point(0)->transform.childCount(), 1);
  EXPECT_EQ(Point(1)->transform.childCount(), 1);
  EXPECT_EQ(extra->gameObject()->parent(), nullptr) << "nothing under it: back where the drag began";
  EXPECT_NEAR(extra->transform().position().y, -2.5f, 1e-4);
}

TEST_F(Bar, ACharacterFromTheBarLetGoOverNothingGoesBackToAFreePoint) {
  OpenBar(3, {1});
  GameObject* kid = On(1);
  Carry(kid, {6, bar->transform().position().y, 0});
  Step(kDrop);
  // It started on point 1, so landing on 2 shows that the place of release decides and not the
  // point it came from.
  EXPECT_EQ(On(2), kid) << "the nearest free point to where it was let go";
  EXPECT_EQ(kid->transform.localPosition(), Vector3::zero());
  EXPECT_EQ(Mesh(people[0], "SpriteMeshes/Torso")->sortingLayerName, "Character_Layer");
}

TEST_F(Bar, TheButtonTakesInACharacterHeldOverTheStripThenClosesAndSendsTetheredItemsHome) {
  OpenBar(3, {0});
  CharacterManager* kid = AddCharacter("Kid", {0, -2.5f, 0});
  Step();
  Carry(people[0]->gameObject(), {6, bar->transform().position().y, 0});
  Step(kDrop);  // reset onto a free point with its hands out: it can hold a lead now
  // The dog is hung on this hand further down, so the rest of the test means nothing if the hand
  // is hidden.
  ASSERT_TRUE(people[0]->arrayOfHands[1]->activeSelf());
  World::BeginBatch();
  GameObject* ring = GameObject::Create("Ring");
  GameObject* lead = GameObject::Create("Lead");
  // The lead serves as the template for the tether and stays inactive itself.
  lead->SetActive(false);
  lead->AddComponent<LineRenderer>();
  lead->AddComponent<ThreadRenderer>()->arrayOfThreadPoints = {GameObject::Create("A", lead), GameObject::Create("B", lead)};
  GameObject* dog = GameObject::Create("Dog");
  dog->transform.SetLocalPosition({-4, -2.5f, 0});
  dog->AddComponent<SpriteRenderer>()->sprite = MakeSprite("dog", 120, 74);
  auto* tethered = dog->AddComponent<AttacherObjects>();
  tethered->startingStaticPoint = ring;
  tethered->endingMovingPoint = dog;
  tethered->ThreadTemplate = lead;
  World::EndBatch();
  Step();
  // Put into the hand directly, without a drag, so that no drop is pending when the button is
  // pressed.
  dog->transform.SetParent(&HandPoint(people[0], 1)->transform);

  PressAt(kid->GetComponent<Collider2D>()->bounds().center);
  MoveTo(Point(1)->transform.position() + Vector3(0, 0.9f, 0));
  // The finger is still down here: the kid is held over the strip, and the button has to find it a
  // point before the bar starts to close.
  bar->PanelButtonFunction();
  EXPECT_EQ(On(1), kid->gameObject()) << "taken in first";
  EXPECT_TRUE(bar->stop) << "then closing";
  EXPECT_EQ(dog->parent(), nullptr) << "the lead went home with the dog";
  Step(16);
  // The tethered dog slides home in the same 0.25 s, so 16 frames bring it back to where it was
  // created.
  EXPECT_NEAR(Vector3::Distance(dog->transform.position(), {-4, -2.5f, 0}), 0, 1e-4);
  Release();
}
}  // namespace
