#include "props/ObjectGenerator.h"

#include "PropScene.h"

namespace {
class Generators : public PropScene {
 protected:
  // A crate at (-4, -3) whose first child is its picture and whose next `held` children are the
  // things it hands out (then `spare` more, which it holds but does not list), kept above it;
  // things dropped at its point fall onto the pavement.
  ObjectGenerator* Crate(int held, int spare, bool infinite) {
    AddGround("Pavement", {0, -3.5f, 0}, {30, 1});
    World::BeginBatch();
    GameObject* crate = GameObject::Create("Crate");
    crate->transform.SetLocalPosition({-4, -3, 0});
    crate->AddComponent<BoxCollider2D>()->SetSize({2, 1});
    GameObject::Create("Picture", crate)->AddComponent<SpriteRenderer>()->sprite = MakeSprite("crate", 200, 100);
    GameObject* point = GameObject::Create("Point");
    point->transform.SetLocalPosition({-4, -2, 0});
    auto* generator = crate->AddComponent<ObjectGenerator>();
    generator->instantiationPoint = point;
    generator->isGenerateInfinite = infinite;
    generator->tappingSound = Clip("plop");
    World::EndBatch();
    for (int i = 0; i < held + spare; ++i) {
      Interactable* fruit = AddObject("Fruit " + std::to_string(i + 1), {});
      fruit->transform().SetParent(&crate->transform, false);
      fruit->transform().SetLocalPosition({0, 3, 0});
      if (i < held) generator->arrayOfObjectsHolding.push_back(fruit->gameObject());
    }
    return generator;
  }
  // On the crate, clear of the things that come out of it.
  static constexpr Vector3 kCrate{-4.8f, -2.7f, 0};
  static Interactable* Held(ObjectGenerator* g, size_t i) { return g->arrayOfObjectsHolding[i]->GetComponent<Interactable>().get(); }
};

TEST_F(Generators, AFiniteGeneratorHandsOutItsThingsThenLetsGoOfItsSpareChildren) {
  ObjectGenerator* crate = Crate(3, 0, false);
  Step();
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Held(crate, i)->isAllowToDrag) << "held things wait in the crate";
  for (int i = 1; i <= 3; ++i) {
    Press(kCrate);
    EXPECT_TRUE(CameraPaused());
    Release();
    EXPECT_FALSE(CameraPaused());
    EXPECT_EQ(crate->currentIndexToActive, i);
    Interactable* out = Held(crate, static_cast<size_t>(i - 1));
    EXPECT_EQ(out->gameObject()->parent(), nullptr);
    EXPECT_TRUE(out->isAllowToDrag);
    EXPECT_NEAR(out->transform().position().x, -4, 1e-4) << "dropped at the point";
  }
  EXPECT_EQ(AudioLog::Of("plop").size(), 3u);
  // Everything is out: the crate's children are its picture and none of the three.
  EXPECT_EQ(crate->transform().childCount(), 1);
  Tap(kCrate);
  EXPECT_EQ(crate->currentIndexToActive, 3);
  EXPECT_EQ(crate->transform().childCount(), 1) << "only its own picture is left, and it stays";
}

TEST_F(Generators, SpareChildrenGoOneAPressUntilOnlyThePictureRemains) {
  ObjectGenerator* crate = Crate(1, 2, false);
  Step();
  Tap(kCrate);
  ASSERT_EQ(crate->transform().childCount(), 3);
  GameObject* spare = crate->transform().GetChild(1)->gameObject();
  Tap(kCrate);
  EXPECT_EQ(spare->parent(), nullptr) << "let go at the point";
  EXPECT_TRUE(spare->GetComponent<Interactable>()->isAllowToDrag);
  EXPECT_EQ(crate->transform().childCount(), 2);
  Tap(kCrate);
  Tap(kCrate);
  EXPECT_EQ(crate->transform().childCount(), 1);
  EXPECT_EQ(crate->transform().GetChild(0)->gameObject()->name, "Picture");
}

TEST_F(Generators, AnInfiniteGeneratorTakesItsFirstThingBackWhereverItIs) {
  ObjectGenerator* crate = Crate(2, 0, true);
  crate->isObjectToHideAutoAtStart = true;
  Step();
  EXPECT_FALSE(crate->arrayOfObjectsHolding[0]->activeSelf());
  Tap(kCrate);
  Tap(kCrate);
  Interactable* first = Held(crate, 0);
  first->transform().SetPosition({6, -3, 0});  // the child left it elsewhere
  Tap(kCrate);
  EXPECT_EQ(crate->currentIndexToActive, 1);
  EXPECT_NEAR(first->transform().position().x, -4, 1e-4) << "back out of the crate";
}

TEST_F(Generators, AThingHandedStraightIntoTheFingerFollowsIt) {
  ObjectGenerator* crate = Crate(2, 0, true);
  crate->isObjectPickWhenClick = true;
  crate->isObjectToHideAutoAtStart = true;
  Step();
  Press({-3.6f, -3.2f, 0});
  GameObject* first = crate->arrayOfObjectsHolding[0].get();
  EXPECT_EQ(ItemMover::selectedItem.get(), first);
  EXPECT_TRUE(first->activeSelf());
  MoveTo({1, -2, 0});
  EXPECT_NEAR(first->transform.position().x, 1, 1e-3);
  EXPECT_NEAR(first->transform.position().y, -2, 1e-3);

  Release();
  Press(kCrate);  // while the mover still holds the first thing, before its drop
  EXPECT_EQ(crate->currentIndexToActive, 1) << "nothing more while the mover carries something";
  EXPECT_TRUE(CameraPaused());
}
}  // namespace
