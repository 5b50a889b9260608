/*
 * Drags objects that carry HingeMachinesObjects and checks the target each one moves. With the
 * crane, the finger moves the target and the IkChain bends the two arms until the hook reaches it.
 * The second test has no chain: its handle stays in place, moves a target and turns towards a
 * focus point. Both wire up their references inside a World batch, before the first frame runs.
 */
#include "props/HingeMachinesObjects.h"

#include "PropScene.h"
#include "platform/anim/IkChain.h"

namespace {
// A two-piece arm from the origin, its hook (the chain's end) 2 units up, which a press on the
// hook drags through the chain's target.
class HingeMachines : public PropScene {
 protected:
  void SetUp() override {
    PropScene::SetUp();
    World::BeginBatch();
    GameObject* base = GameObject::Create("Crane");
    GameObject* lower = GameObject::Create("Arm 1", base);
    GameObject* upper = GameObject::Create("Arm 2", lower);
    upper->transform.SetLocalPosition({0, 1, 0});
    hook = GameObject::Create("Hook", upper);
    hook->transform.SetLocalPosition({0, 1, 0});
    hook->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    target = GameObject::Create("Target", base);
    // Same height as the hook, 1 + 1 units up the arm, so the offset between them is zero and the
    // target lands on the finger itself.
    target->transform.SetLocalPosition({0, 2, 0});
    auto* chain = base->AddComponent<IkChain>();
    chain->joints = {lower, upper};
    chain->end = hook;
    chain->target = target;
    chain->keepEndRotation = true;
    machine = hook->AddComponent<HingeMachinesObjects>();
    machine->IK_CCD = target;
    World::EndBatch();
    Step();
  }
  GameObject* hook = nullptr;
  GameObject* target = nullptr;
  HingeMachinesObjects* machine = nullptr;
};

TEST_F(HingeMachines, TheHookFollowsTheFingerAndNeverTurns) {
  Press({0.1f, 2.1f, 0});
  EXPECT_TRUE(CameraPaused());
  // Both points are within the arm's reach of 2 units: about 1.70 and 1.52 from the origin.
  MoveTo({1.3f, 1.1f, 0});
  MoveTo({1.4f, 0.6f, 0});
  // The target sat on the hook, so it goes where the finger is, and the arm bends after it.
  EXPECT_NEAR(target->transform.position().x, 1.4f, 1e-3);
  EXPECT_NEAR(target->transform.position().y, 0.6f, 1e-3);
  Vector3 at = hook->transform.position();
  // Looser than the target's 0.001, because the hook gets there through the chain.
  EXPECT_NEAR(at.x, 1.4f, 0.01);
  EXPECT_NEAR(at.y, 0.6f, 0.01);
  EXPECT_NEAR(hook->transform.eulerAngles().z, 0, 1e-3) << "the hook hangs straight";
  Release();
  EXPECT_FALSE(CameraPaused());
  MoveTo({-1, 1, 0});
  EXPECT_NEAR(hook->transform.position().x, 1.4f, 0.01) << "only a press on the hook moves it";
}

TEST_F(HingeMachines, WithAFocusPointItTurnsASixthOfTheWayEachFrame) {
  World::BeginBatch();
  GameObject* handle = GameObject::Create("Handle");
  handle->transform.SetLocalPosition({-3, 0, 0});
  handle->AddComponent<BoxCollider2D>();
  GameObject* focus = GameObject::Create("Focus");
  focus->transform.SetLocalPosition({-3, 2, 0});  // straight above: facing it is a turn of 90
  GameObject* lever = GameObject::Create("Lever target");
  lever->transform.SetLocalPosition({-3, 1, 0});
  auto* turning = handle->AddComponent<HingeMachinesObjects>();
  turning->IK_CCD = lever;
  turning->focusPoint = focus;
  World::EndBatch();
  Step();
  Press({-3, 0, 0});
  // The offset is the handle's position minus the target's, 0 - 1 = -1. Taking it from the finger
  // at (-2.5, 0) puts the lever target at (-2.5, 1).
  EXPECT_NEAR(turning->offset.y, -1, 1e-5);
  MoveTo({-2.5f, 0, 0});
  EXPECT_NEAR(lever->transform.position().x, -2.5f, 1e-3);
  EXPECT_NEAR(lever->transform.position().y, 1, 1e-3);
  // Each move covers a sixth of the turn still left: 90 / 6 = 15, then 75 / 6 = 12.5, which makes
  // 27.5. The press before it adds no turn.
  EXPECT_NEAR(handle->transform.eulerAngles().z, 15, 0.01) << "frame time 1/60 x 10 of the way";
  MoveTo({-2.4f, 0, 0});
  EXPECT_NEAR(handle->transform.eulerAngles().z, 27.5f, 0.01);
}
}  // namespace
