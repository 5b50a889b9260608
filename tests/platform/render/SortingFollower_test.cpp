/*
 * Checks that a follower gives the renderer on its own object the leader's layer, and the leader's
 * order plus an offset, whenever a frame runs. The fixture builds an upper arm as leader with two
 * followers, and the tests change the leader, step and read the pieces.
 */
#include "platform/render/SortingFollower.h"

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// An arm whose sleeve is drawn over it and whose forearm under it, as a character's are.
class Arm : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The batch is closed only once both followers have their leader and offset.
    World::BeginBatch();
    GameObject* arm = GameObject::Create("LeftArm_2");
    upper = arm->AddComponent<SkinnedSpriteMesh>();
    upper->sortingOrder = 10;
    sleeve = Follower("Sleeve", arm, 1);
    forearm = Follower("LeftArm_3", arm, -2);
    World::EndBatch();
  }
  SkinnedSpriteMesh* Follower(const std::string& name, GameObject* parent, int offset) {
    GameObject* o = GameObject::Create(name, parent);
    auto* mesh = o->AddComponent<SkinnedSpriteMesh>();
    auto* follower = o->AddComponent<SortingFollower>();
    follower->leader = upper;
    follower->orderOffset = offset;
    return mesh;
  }
  SkinnedSpriteMesh* upper = nullptr;
  SkinnedSpriteMesh* sleeve = nullptr;
  SkinnedSpriteMesh* forearm = nullptr;
};

TEST_F(Arm, PiecesTakeTheirLeadersLayerAndOrderInTheSameFrame) {
  Step();
  // 10 + 1 for the sleeve and 10 - 2 for the forearm.
  EXPECT_EQ(sleeve->sortingOrder, 11);
  EXPECT_EQ(forearm->sortingOrder, 8);

  upper->sortingOrder = 40;
  upper->sortingLayerName = "Drag_Layer";
  forearm->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(sleeve->sortingOrder, 41);
  EXPECT_EQ(sleeve->sortingLayerName, "Drag_Layer");
  EXPECT_EQ(forearm->sortingOrder, 38) << "a hidden piece keeps its depth too";
  EXPECT_EQ(forearm->sortingLayerName, "Drag_Layer");
  EXPECT_EQ(upper->sortingOrder, 40) << "the leader is never moved";
}

TEST_F(Arm, ADisabledFollowerOrOneWithoutLeaderLeavesItsPieceAlone) {
  sleeve->GetComponent<SortingFollower>()->SetEnabled(false);
  // Destroys only the leader's mesh component; the arm object and its children stay.
  GameObject::Destroy(upper);
  Step();
  // Set by hand once the leader is gone; a follower that still wrote would overwrite the 3.
  forearm->sortingOrder = 3;
  Step();
  // No frame ran before the follower was disabled, so the sleeve still has its initial order.
  EXPECT_EQ(sleeve->sortingOrder, 0);
  EXPECT_EQ(forearm->sortingOrder, 3);
}
}  // namespace
