/*
 * Drags folded cloths onto people, areas and floors and checks what the drop does with them. The
 * number a cloth holds indexes both its folded pictures and a character's outfits, so a swap
 * exchanges it with the character's current number and changes the picture to match. Which
 * collider the query finds first decides between dressing, placing and staying put, so the order
 * in which a test creates its objects matters. Falling, shrinking and growing take further frames
 * after the drop.
 */
#include "CharacterScene.h"
#include "characters/ClothAttacherObjects.h"
#include "platform/audio/AudioLog.h"

namespace {
class Clothes : public CharacterScene {
 protected:
  void SetUp() override {
    CharacterScene::SetUp();
    AddGround("Pavement", {0, -2.6f, 0}, {30, 2.2f});
    AddGround("Road", {0, -4.5f, 0}, {30, 0.5f});
    // Picture k shows outfit k folded, so the order of this list must match the characters'
    // arrayOfDress.
    for (int k = 0; k < 3; ++k) folded.push_back(MakeSprite("folded_" + std::to_string(k), 90, 70));
  }
  // A folded cloth 0.9 wide standing at `at`, holding outfit `holding`.
  ClothAttacherObjects* AddCloth(Vector3 at, int holding) {
    World::BeginBatch();
    GameObject* o = GameObject::Create("Cloth");
    o->transform.SetLocalPosition(at);
    auto* sprite = o->AddComponent<SpriteRenderer>();
    // The index is not checked here: a test that wants a cloth holding 3 has to add a fourth
    // picture to `folded` before calling AddCloth.
    sprite->sprite = folded[static_cast<size_t>(holding)];
    sprite->sortingOrder = 5;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize({0.9f, 0.7f});
    box->SetOffset({0, 0.35f});
    auto* cloth = o->AddComponent<ClothAttacherObjects>();
    cloth->arrayOfFoldedTextures = folded;
    cloth->currentIndexHolding = holding;
    cloth->targetObjectTag = "Character";
    cloth->arrayOfObjectPlacedSounds = {AudioClip::Load("cloth_rustle")};
    World::EndBatch();
    return cloth;
  }
  static const Sprite* Shown(ClothAttacherObjects* c) { return c->GetComponent<SpriteRenderer>()->sprite.get(); }
  std::vector<std::shared_ptr<Sprite>> folded;
};

TEST_F(Clothes, AClothSwapsOutfitsWithACharacterAndBackAndFallsToTheNearestFloor) {
  CharacterManager* kid = AddCharacter("Kid", {0, -2.5f, 0});
  ClothAttacherObjects* pyjamas = AddCloth({3, -2.5f, 0}, 2);
  Step();
  // The character's box reaches from y -2.5 up to -0.9, so a cloth with its lower edge at -1.0
  // overlaps it by 0.1.
  Carry(pyjamas->gameObject(), {0, -1.0f, 0});
  AudioLog::Clear();
  Step(kDrop);
  EXPECT_EQ(kid->currentDressNumber, 2);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(kid->arrayOfDress[static_cast<size_t>(k)]->activeSelf(), k == 2);
  // The numbers trade places: the kid wore 0 and the cloth held 2, so now the kid wears 2 and the
  // cloth holds 0.
  EXPECT_EQ(pyjamas->currentIndexHolding, 0);
  EXPECT_EQ(Shown(pyjamas), folded[0].get()) << "the outfit taken off";
  EXPECT_EQ(AudioLog::Of("cloth_rustle").size(), 1u);
  Step(31);
  EXPECT_FLOAT_EQ(pyjamas->transform().position().y, -2.6f) << "the pavement is the nearest floor";
  // The box is replaced when the picture changes. A count of 1 shows that the old one is gone, as
  // a leftover would still be found by presses and queries.
  EXPECT_EQ(pyjamas->gameObject()->GetComponents<BoxCollider2D>().size(), 1u) << "a new collider, fitted to the picture";

  Carry(pyjamas->gameObject(), {0.1f, -0.95f, 0});
  Step(kDrop);
  EXPECT_EQ(kid->currentDressNumber, 0) << "and back";
  EXPECT_TRUE(kid->arrayOfDress[0]->activeSelf());
  EXPECT_FALSE(kid->arrayOfDress[2]->activeSelf());
  EXPECT_EQ(Shown(pyjamas), folded[2].get());
}

TEST_F(Clothes, TheFirstColliderInTheQuerysOrderDecides) {
  // The rack is found before the character: the cloth goes onto the rack.
  PlacingObjectData* rack = AddArea("Rack", {0, -1, 0}, {2, 1}, 1);
  CharacterManager* kid = AddCharacter("Kid", {0, -2.5f, 0});
  ClothAttacherObjects* coat = AddCloth({3, -2.5f, 0}, 1);
  // The cloth accepts the rack because it is listed here. At y -1.2 it also overlaps the kid,
  // whose box ends at -0.9, so the order of creation settles it.
  coat->arrayOfAreasToCollideWith = {rack->GetComponent<Collider2D>()};
  Step();
  Carry(coat->gameObject(), {0.1f, -1.2f, 0});
  Step(kDrop);
  EXPECT_EQ(coat->gameObject()->parent(), rack->arrayOfPoints[0].get());
  EXPECT_EQ(kid->currentDressNumber, 0);

  // A floor found first keeps the cloth where it was let go, though a character stands there.
  ClothAttacherObjects* second = AddCloth({-3, -2.5f, 0}, 1);
  Step();
  // The pavement was made in SetUp, before the kid, and is found first at this height. The cloth
  // neither dresses the kid nor falls to the floor's own y of -2.6.
  Carry(second->gameObject(), {0.1f, -2.2f, 0});
  Step(kDrop);
  EXPECT_EQ(second->gameObject()->parent(), nullptr);
  EXPECT_NEAR(second->transform().position().y, -2.2f, 1e-4);
  EXPECT_EQ(kid->currentDressNumber, 0);
}

TEST_F(Clothes, AnAreaThatResetsWhatTouchesItShrinksTheClothAwayAndGrowsItBackWhereItFirstLay) {
  PlacingObjectData* bin = AddArea("Bin", {0, -1, 0}, {1, 1}, 1);
  bin->isTouchedObjectReset = true;
  ClothAttacherObjects* coat = AddCloth({3, -2.5f, 0}, 1);
  coat->arrayOfAreasToCollideWith = {bin->GetComponent<Collider2D>()};
  Step();
  Carry(coat->gameObject(), {0.1f, -1.2f, 0});
  // Long enough for the drop and the shrinking, after which the cloth is moved and has barely
  // begun to grow. The next 61 frames bring it to full size.
  Step(kDrop + 16);
  EXPECT_EQ(coat->gameObject()->parent(), nullptr);
  EXPECT_EQ(coat->transform().position(), Vector3(3, -2.5f, 0)) << "where it first lay";
  EXPECT_LT(coat->transform().localScale().x, 0.2f) << "growing back";
  Step(61);
  EXPECT_EQ(coat->transform().localScale(), coat->originalScale);
}

TEST_F(Clothes, AnAreaFoundOnlyBelowTakesTheClothSilentlyAndPlaysItsClipOnTheCloth) {
  PlacingObjectData* shelf = AddArea("Shelf", {0, -0.5f, 0}, {2, 0.4f}, 1);
  shelf->clipToPlay = Clip("Fold");
  shelf->arrayOfObjectPlacedSounds = {AudioClip::Load("place_soft")};
  ClothAttacherObjects* coat = AddCloth({3, -2.5f, 0}, 1);
  coat->arrayOfAreasToCollideWith = {shelf->GetComponent<Collider2D>()};
  // The shelf's clip plays on the cloth's own animator, which AddCloth does not create.
  auto* animator = coat->gameObject()->AddComponent<Animator>();
  animator->clips = {Clip("Idle"), Clip("Fold")};
  Step();
  // Let go at y 1.5, well above the shelf at -0.5, the cloth touches nothing, so the shelf can be
  // found only by the search below.
  Carry(coat->gameObject(), {0, 1.5f, 0});
  AudioLog::Clear();
  Step(kDrop);
  EXPECT_EQ(coat->gameObject()->parent(), shelf->arrayOfPoints[0].get());
  EXPECT_TRUE(animator->IsInState("Fold"));
  EXPECT_TRUE(AudioLog::Of("place_soft").empty());
}

TEST_F(Clothes, AnOutfitNumberTheCharacterLacksLogsOneLineAndChangesNothing) {
  CharacterManager* kid = AddCharacter("Kid", {0, -2.5f, 0});
  folded.push_back(MakeSprite("folded_3", 90, 70));
  // The kid has outfits 0 to 2. A refused swap must leave both numbers alone, or the worn outfit
  // and the held one would no longer match what is shown.
  ClothAttacherObjects* odd = AddCloth({3, -2.5f, 0}, 3);
  Step();
  Carry(odd->gameObject(), {0, -1.0f, 0});
  Step(kDrop);
  EXPECT_EQ(kid->currentDressNumber, 0);
  EXPECT_EQ(odd->currentIndexHolding, 3);
  EXPECT_TRUE(Debug::Contains("cannot dress 'Kid'"));
}
}  // namespace
