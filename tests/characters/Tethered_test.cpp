/*
 * Puts a dog on a lead between a ring on a post and its own collar, then drops, hides, destroys or
 * moves the dog and checks where dog and lead end up. AddDog builds the post, the lead's template
 * and the dog, and keeps the post in a member so that a test can move it. Each test steps at least
 * one frame before it looks at the lead in threadUsing. Drawn reads that lead back from a newly
 * built draw list, with the ring's end at the front and the collar's at the back.
 */
#include "CharacterScene.h"
#include "characters/AttacherObjects.h"
#include "characters/ThreadSag.h"
#include "platform/audio/AudioLog.h"
#include "platform/render/DrawList.h"

namespace {
// A dog on a lead tied to a post: the lead's template is an inactive object of the scene with
// `points` points, the dog 1.2 units wide with its collar 0.3 above its feet.
class Tethered : public CharacterScene {
 protected:
  void SetUp() override {
    CharacterScene::SetUp();
    AddGround("Pavement", {0, -2.6f, 0}, {30, 2.2f});
  }
  // A slack above 0 is the length of a ThreadSag put on the template; at 0 the template has none.
  // The post and the template are finished in a batch of their own, before the dog that points at
  // them is made.
  AttacherObjects* AddDog(int points, float slack = 0) {
    World::BeginBatch();
    post = GameObject::Create("Post");
    post->transform.SetLocalPosition({-3, -2, 0});
    GameObject* ring = GameObject::Create("Ring", post);
    // Half a unit above the post's {-3, -2}, so the lead starts at {-3, -1.5}.
    ring->transform.SetLocalPosition({0, 0.5f, 0});
    lead = GameObject::Create("Lead");
    lead->SetActive(false);
    if (slack > 0) lead->AddComponent<ThreadSag>()->length = slack;
    auto* thread = lead->AddComponent<ThreadRenderer>();
    auto* line = lead->AddComponent<LineRenderer>();
    line->sortingOrder = 5000;
    for (int i = 0; i < points; ++i) thread->arrayOfThreadPoints.push_back(GameObject::Create("P", lead));
    World::EndBatch();
    World::BeginBatch();
    GameObject* dog = GameObject::Create("Dog");
    dog->transform.SetLocalPosition({-2, -2.5f, 0});
    auto* body = dog->AddComponent<SpriteRenderer>();
    body->sprite = MakeSprite("dog", 120, 74, {0.5f, 0});
    body->sortingOrder = 40;
    auto* box = dog->AddComponent<BoxCollider2D>();
    box->SetSize({1.2f, 0.74f});
    // Half the box's height of 0.74, so the box stands on the dog's feet, as the picture does with
    // its pivot at the bottom middle.
    box->SetOffset({0, 0.37f});
    GameObject* collar = GameObject::Create("Collar", dog);
    // With the dog at {-2, -2.5} the collar is at {-1.6, -2.2}, the lead's other end.
    collar->transform.SetLocalPosition({0.4f, 0.3f, 0});
    auto* tethered = dog->AddComponent<AttacherObjects>();
    tethered->startingStaticPoint = ring;
    tethered->endingMovingPoint = collar;
    tethered->ThreadTemplate = lead;
    tethered->threadColor = {0.4f, 0.2f, 0.1f, 1};
    tethered->threadWidth = 0.06f;
    tethered->arrayOfObjectPlacedSounds = {AudioClip::Load("dog_bark")};
    World::EndBatch();
    return tethered;
  }
  // Empty when the lead is not among the items drawn, so a test that takes front() or back() needs
  // the dog shown.
  static std::vector<Vector3> Drawn(AttacherObjects* item) {
    DrawList list;
    list.Build();
    for (const DrawItem& d : list.items())
      if (d.kind == DrawKind::Line && d.renderer == item->threadUsing->myThreadRenderer.get()) {
        auto v = list.VerticesOf(d);
        std::vector<Vector3> out;
        for (auto& p : v) out.push_back(p.position);
        return out;
      }
    return {};
  }
  // Hidden threads must not be counted: the tests expect 0 while the dog is hidden, and 1 with the
  // inactive template still in the scene.
  static int Threads() { return static_cast<int>(GameObject::FindObjectsOfType<ThreadRenderer>().size()); }
  GameObject* post = nullptr;
  GameObject* lead = nullptr;
};

TEST_F(Tethered, AnItemDroppedInAHandStaysThereOnItsThreadAndAnywhereElseSlidesHome) {
  AttacherObjects* dog = AddDog(2);
  CharacterManager* kid = AddCharacter("Kid", {2, -2.5f, 0});
  Step();
  // This hand is the one area the dog may be dropped on; a drop anywhere else sends it home.
  dog->arrayOfAreasToCollideWith = {kid->arrayOfHands[1]->GetComponent<Collider2D>()};
  Vector3 home = dog->transform().localPosition();
  int depth = dog->GetLowesetSortingOrder();
  EXPECT_EQ(Drawn(dog), (std::vector<Vector3>{{-3, -1.5f, 0}, {-1.6f, -2.2f, 0}})) << "a straight lead, ring to collar";
  LineRenderer* line = dog->threadUsing->myThreadRenderer.get();
  EXPECT_EQ(line->colorGradient.Evaluate(0.5f), (Color{0.4f, 0.2f, 0.1f, 1}));
  EXPECT_FLOAT_EQ(line->startWidth, 0.06f);

  GameObject* hand = kid->arrayOfHands[1].get();
  // Let go 0.1 beside the hand, so that the dog still has a way to slide after the drop.
  Carry(dog->gameObject(), hand->transform.position() + Vector3(0.1f, 0, 0));
  AudioLog::Clear();
  Step(kDrop);
  EXPECT_EQ(dog->gameObject()->parent(), HandPoint(kid, 1));
  EXPECT_EQ(AudioLog::Of("dog_bark").size(), 1u) << "the hand has no sound: the dog's own";
  EXPECT_EQ(dog->GetLowesetSortingOrder(), hand->GetComponent<PlacingObjectData>()->getSortingOrderToPlace());
  // 0.25 s is 15 frames at 60 a second, and one more lets the slide end.
  Step(16);
  Vector3 collar = dog->endingMovingPoint->transform.position();
  EXPECT_NEAR(Vector3::Distance(dog->transform().position(), hand->transform.position()), 0, 1e-4) << "in 0.25 s";
  EXPECT_NEAR(Vector3::Distance(Drawn(dog).back(), collar), 0, 1e-4) << "the lead stretched to the hand";
  EXPECT_EQ(Drawn(dog).front(), Vector3(-3, -1.5f, 0));

  Carry(dog->gameObject(), {5, -2.5f, 0});
  Step(kDrop);
  EXPECT_EQ(dog->gameObject()->parent(), nullptr) << "its initial parent";
  // Depth and scale are back at the drop itself, before the slide home has ended.
  EXPECT_EQ(dog->GetLowesetSortingOrder(), depth);
  EXPECT_EQ(dog->transform().localScale(), dog->originalScale);
  Step(16);
  EXPECT_NEAR(Vector3::Distance(dog->transform().localPosition(), home), 0, 1e-4) << "home in 0.25 s";
}

TEST_F(Tethered, OneThreadServesTheItemsWholeLifeReanchoredWhenShownHiddenWhileNot) {
  AttacherObjects* dog = AddDog(2);
  Step();
  EXPECT_EQ(Threads(), 1);
  // Moved just before the dog is hidden, so the lead drawn later at {-4, -1.5} shows that its
  // anchor was read again.
  post->transform.SetLocalPosition({-4, -2, 0});
  dog->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(Threads(), 0) << "no lead drawn to a hidden dog";
  dog->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(Threads(), 1) << "the same lead again, not a second";
  EXPECT_EQ(Drawn(dog).front(), Vector3(-4, -1.5f, 0)) << "tied where the post is now";
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  Ref<GameObject> thread = dog->threadUsing->gameObject();
  GameObject::Destroy(dog->gameObject());
  Step();
  EXPECT_FALSE(thread) << "gone with its dog";
}

TEST_F(Tethered, ASlackThreadSagsBetweenItsEndsAndATautOneRunsStraight) {
  AttacherObjects* dog = AddDog(5, 3);
  Step(2);
  std::vector<Vector3> hanging = Drawn(dog);
  ASSERT_EQ(hanging.size(), 5u);
  // The chord's midpoint; with five points, hanging[2] is the lead's own middle and is compared
  // with it.
  Vector3 middle = Vector3::Lerp(hanging.front(), hanging.back(), 0.5f);
  float sag = ThreadSag::SagOf(3, Vector3::Distance(hanging.front(), hanging.back()));
  EXPECT_GT(sag, 0.5f);
  EXPECT_LT(hanging[2].y, middle.y - 0.5f) << "the middle hangs down";
  // The dot product of chord and drop is 0 when they are at right angles: the lead sags away from
  // its chord, not straight down the screen.
  Vector3 chord = hanging.back() - hanging.front(), drop = hanging[2] - middle;
  EXPECT_NEAR(chord.x * drop.x + chord.y * drop.y, 0, 1e-4) << "straight across the lead";

  // The collar is now at {3.4, -2.2}, about 6.4 from the ring, more than the lead's length of 3,
  // so no slack is left.
  dog->transform().SetPosition({3, -2.5f, 0});
  Step(2);
  for (Vector3 p : Drawn(dog)) {
    Vector3 a = Drawn(dog).front(), b = Drawn(dog).back();
    // Zero for a point on the line through both ends.
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    EXPECT_NEAR(cross, 0, 1e-3) << "pulled straight";
  }
  EXPECT_FLOAT_EQ(ThreadSag::SagOf(3, 0), 1.5f) << "ends together: hanging doubled";
}
}  // namespace
