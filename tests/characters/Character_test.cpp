/*
 * Drags, drops and animates people in a small street and checks what becomes of them: parent,
 * position, scale, sorting orders, outfit and sounds. A test adds its characters, areas or bar to
 * the ground laid by SetUp and steps once before it acts, so that the components have started.
 * Carry works through the input feed and its drop follows kDrop frames later, while a direct call
 * of InteractedWith runs the drop at once. Expected orders are counted from a character's lowest
 * piece.
 */
#include "CharacterScene.h"
#include "characters/CharacterBarController.h"
#include "platform/audio/AudioLog.h"

namespace {
class Characters : public CharacterScene {
 protected:
  void SetUp() override {
    CharacterScene::SetUp();
    ground = AddGround("Ground", {0, -2.6f, 0}, {30, 2.2f});
  }
  // A bench: an area of two seats that plays "Sit" on whoever sits, placing at order 800.
  PlacingObjectData* AddBench(Vector3 at) {
    PlacingObjectData* bench = AddArea("Bench", at, {2, 1}, 2);
    bench->sortingOrderOfPlacingObject = 800;
    bench->isManualMode = true;
    // The clip belongs to nobody in these tests. A sitter plays its own clip with the same last
    // name, so "people/Kid/Sit" answers to "people/nana/Sit".
    bench->clipToPlay = Clip("people/nana/Sit");
    return bench;
  }
  static int Lowest(CharacterManager* c) { return c->GetLowesetSortingOrder(); }
  GameObject* ground = nullptr;
};

TEST_F(Characters, ADropOnAnAreaTakesTheFirstListedOneWithAFreeSeatElseTheGround) {
  PlacingObjectData* full = AddArea("Full", {0, -1, 0}, {3, 1}, 1);
  PlacingObjectData* bench = AddBench({0.5f, -1, 0});
  // A child under an area's point takes that seat, so the teddy alone fills this area. It is
  // listed before the bench, which shows that a full area is skipped and does not end the search.
  AddObject("Teddy", {0, -1, 0})->transform().SetParent(&full->arrayOfPoints[0]->transform);
  CharacterManager* kid = AddCharacter("Kid", {0.3f, -2.5f, 0});
  kid->arrayOfAreasToCollideWith = {full->GetComponent<Collider2D>(), bench->GetComponent<Collider2D>()};
  Step();
  // Hidden beforehand, so that the check below shows the drop itself bringing the hand out.
  kid->arrayOfHands[0]->SetActive(false);
  Vector3 scale = kid->originalScale;

  Carry(kid->gameObject(), {0.4f, -1.1f, 0});
  AudioLog::Clear();
  Step(kDrop);
  GameObject* seat = bench->arrayOfPoints[0].get();
  EXPECT_EQ(kid->gameObject()->parent(), seat) << "the full area is passed over";
  EXPECT_TRUE(kid->arrayOfHands[0]->activeSelf()) << "hands are out in the scene";
  EXPECT_EQ(kid->transform().localScale(), scale);
  EXPECT_EQ(Lowest(kid), 800);
  EXPECT_EQ(Mesh(kid, "SpriteMeshes/Torso")->sortingLayerName, "Default");
  EXPECT_TRUE(kid->GetComponent<Animator>()->IsInState("Sit")) << "its own clip of the bench's state";
  EXPECT_EQ(AudioLog::Of("person_place").size(), 1u) << "the bench has no sound of its own";
  EXPECT_EQ(kid->lastInteractedWithObject.get(), bench->gameObject());
  // The parent changes at the drop, but the position glides to the seat, so it is compared only
  // after these further frames.
  Step(16);
  EXPECT_NEAR(Vector3::Distance(kid->transform().position(), seat->transform.position()), 0, 1e-4) << "in 0.25 s";

  // With both seats taken the search goes on to the ground, where the character stays.
  CharacterManager* other = AddCharacter("Other", {-2, -2.5f, 0});
  other->arrayOfAreasToCollideWith = kid->arrayOfAreasToCollideWith;
  AddObject("Bag", {0, 0, 0})->transform().SetParent(&bench->arrayOfPoints[1]->transform);
  Step();
  Carry(other->gameObject(), {0.4f, -1.55f, 0});
  Step(kDrop);
  EXPECT_EQ(other->gameObject()->parent(), nullptr);
  EXPECT_NEAR(other->transform().position().y, -1.55f, 1e-4);
  EXPECT_EQ(Lowest(other), Interactable::WorldDepth(4.5f, other->transform().position().y) * 40);
}

TEST_F(Characters, CharactersOnTheGroundAreSortedAsAGroupByHeightAndPlace) {
  CharacterManager* a = AddCharacter("A", {-0.1f, -2.5f, 0});
  CharacterManager* b = AddCharacter("B", {0.6f, -2.5f, 0}, nullptr, 50);
  CharacterManager* c = AddCharacter("C", {0.3f, -2.8f, 0});
  // Stands 1.3 from where B is dropped, outside the group. Its base of 7 is no multiple of 10, so
  // it cannot be mistaken for an order the regrouping hands out.
  CharacterManager* far = AddCharacter("Far", {1.6f, -2.5f, 0}, nullptr, 7);
  Step();
  Carry(b->gameObject(), {0.3f, -2.5f, 0});
  Step(kDrop);
  // The lowest order is the depth times 40, plus 10 for each character earlier in the query. C
  // comes third, so it adds 20 to its own depth's 40s although it is the only one at that depth.
  int high = Interactable::WorldDepth(4.5f, -2.5f), low = Interactable::WorldDepth(4.5f, -2.8f);
  EXPECT_EQ(Lowest(a), high * 40 + 0) << "first in the query's order";
  EXPECT_EQ(Lowest(b), high * 40 + 10);
  EXPECT_EQ(Lowest(c), low * 40 + 20) << "lower on the screen, in front";
  EXPECT_EQ(Lowest(far), 7) << "more than 1.0 away";
  EXPECT_NEAR(b->transform().localScale().x, ItemMover::instance->maxScaling, 1e-4) << "scale from its height";
  EXPECT_EQ(Mesh(b, "SpriteMeshes/LeftArm_2/LeftArm_3")->sortingOrder, Lowest(b) + 8) << "the whole moves";
}

TEST_F(Characters, ACharacterLetGoOverNothingGoesBackToTheBarOrToWhereTheDragBegan) {
  CharacterBarController* bar = AddBar(2);
  CharacterManager* fromBar = AddCharacter("FromBar", {}, bar->arrayOfStandingPoints[1].get(), 20);
  CharacterManager* fromStreet = AddCharacter("FromStreet", {3, -2.5f, 0});
  Step();
  int initial = fromBar->initSortingOrder;
  ground->SetActive(false);
  fromBar->previousPosition = fromBar->transform().position();
  // Leaving the parent frees the second point, so both are free. They stand at x -3 and -1.5 in
  // the bar, and from x = -3 the first is nearer although the character came from the second.
  fromBar->transform().SetParent(nullptr);
  fromBar->transform().SetPosition({-3, 9, 0});
  fromBar->InteractedWith();
  EXPECT_EQ(fromBar->gameObject()->parent(), bar->arrayOfStandingPoints[0].get()) << "the nearest free point";
  EXPECT_EQ(fromBar->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(Lowest(fromBar), initial);
  EXPECT_EQ(Mesh(fromBar, "SpriteMeshes/Torso")->sortingLayerName, "Character_Layer");
  EXPECT_EQ(fromBar->transform().localScale(), Vector3(0.7f, 0.7f, 1));

  // From the street: back where the drag began and dropped there once more, onto the ground.
  Vector3 began = fromStreet->transform().position();
  fromStreet->previousPosition = began;
  fromStreet->transform().SetPosition({3, 9, 0});
  // Earlier lines must go for the count to belong to this drop: one line for the miss at (3, 9),
  // one for the second miss back where the drag began.
  Debug::ClearLines();
  fromStreet->InteractedWith();
  EXPECT_EQ(fromStreet->transform().position(), began) << "no ground there either: it stays";
  EXPECT_EQ(std::count(Debug::Lines().begin(), Debug::Lines().end(), "Resetting the Character Position."), 2)
      << "the second drop resets without a third";
  // With the ground back, the second drop after the reset lands, and the scale then comes from the
  // height there.
  ground->SetActive(true);
  fromStreet->transform().SetPosition({20, 9, 0});
  fromStreet->InteractedWith();
  EXPECT_EQ(fromStreet->transform().position(), began);
  EXPECT_NEAR(fromStreet->transform().localScale().x, ItemMover::instance->maxScaling, 1e-4)
      << "the scale of its height, not the bar's";
}

TEST_F(Characters, ArmEventsBringAnArmInFrontOrBehindOncePerRearmAndItsPiecesFollow) {
  CharacterManager* kid = AddCharacter("Kid", {0, -2.5f, 0});
  Animator* animator = kid->GetComponent<Animator>().get();
  // Events at the same time run in list order. The left arm uses up the one change allowed until a
  // re-arm, so the right arm's event is ignored. ArmDown therefore lists the re-arm first; the
  // other way round, its change would be ignored as well.
  animator->clips.push_back(Clip("people/kid/ArmUp", R"([{"time": 0, "function": "ChangeLeftHandSorting", "int": 1},
      {"time": 0, "function": "ChangeRightHandSorting", "int": 0}])"));
  animator->clips.push_back(Clip("people/kid/ArmDown", R"([{"time": 0, "function": "ResetMyAnimatorEventValues"},
      {"time": 0, "function": "ChangeRightHandSorting", "int": 0}])"));
  Step();
  // Read before any event, because moving an arm shifts these extremes.
  int highest = kid->GetHighestSortingOrder(), lowest = kid->GetLowesetSortingOrder();
  animator->Play("ArmUp");
  Step();
  EXPECT_EQ(Mesh(kid, "SpriteMeshes/LeftArm_2")->sortingOrder, highest + 1);
  EXPECT_EQ(Mesh(kid, "SpriteMeshes/LeftArm_2/Sleeve 0")->sortingOrder, highest + 2) << "in the same frame";
  EXPECT_EQ(Mesh(kid, "SpriteMeshes/LeftArm_2/LeftArm_3")->sortingOrder, highest - 1);
  EXPECT_EQ(Mesh(kid, "SpriteMeshes/RightArm_2")->sortingOrder, 10) << "the second event waits for the re-arm";

  animator->Play("ArmDown");
  Step();
  // The lowest order is 0 here, so the upper arm goes to -1 and the forearm, which follows at -2,
  // to -3.
  EXPECT_EQ(Mesh(kid, "SpriteMeshes/RightArm_2")->sortingOrder, lowest - 1);
  EXPECT_EQ(Mesh(kid, "SpriteMeshes/RightArm_2/RightArm_3")->sortingOrder, lowest - 3);
}

TEST_F(Characters, OutfitsShowOneAtATimeAndTheLastActiveIsTheOneWorn) {
  CharacterManager* kid = AddCharacter("Kid", {0, -2.5f, 0});
  // AddCharacter left outfit 0 active, so two are on when the first frame works out which is worn.
  kid->arrayOfDress[2]->SetActive(true);
  Step();
  EXPECT_EQ(kid->currentDressNumber, 2) << "with two active, the later one";
  // This switches the outfit objects but leaves currentDressNumber at 2; whoever calls it must
  // store the new number.
  kid->ChangeMyDressTo(1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(kid->arrayOfDress[static_cast<size_t>(k)]->activeSelf(), k == 1);
    EXPECT_EQ(Mesh(kid, "SpriteMeshes/Torso/Top " + std::to_string(k))->gameObject()->activeSelf(), k == 1)
        << "an outfit's pieces show with it";
  }
  EXPECT_EQ(kid->currentDressNumber, 2) << "the caller keeps the number";
  kid->ChangeMyDressTo(3);
  EXPECT_TRUE(kid->arrayOfDress[1]->activeSelf());
  EXPECT_TRUE(Debug::Contains("has no outfit 3"));
}
}  // namespace
