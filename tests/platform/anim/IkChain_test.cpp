/*
 * Builds straight limbs of jointed pieces and checks how a chain turns its joints to bring its end
 * to a goal. Most tests call SolveTowards directly with a point; the last two set a target object
 * and step the engine, so that the component solves by itself each frame. The checks cover reach,
 * piece lengths, angle limits, the rotation of the end and a chain that is set up wrongly.
 */
#include "platform/anim/IkChain.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"

namespace {
// A chain of `lengths` from the origin, pointing straight up, its end after the last piece.
struct Limb {
  GameObject* root = nullptr;
  GameObject* target = nullptr;
  GameObject* end = nullptr;
  IkChain* chain = nullptr;
};

Limb MakeLimb(std::initializer_list<float> lengths, Vector3 at = {}) {
  Limb limb;
  limb.root = GameObject::Create("Limb");
  limb.root->transform.SetLocalPosition(at);
  limb.chain = limb.root->AddComponent<IkChain>();
  GameObject* parent = limb.root;
  float before = 0;
  for (float length : lengths) {
    GameObject* joint = GameObject::Create("Joint", parent);
    // A joint sits at the end of the piece before it, so the length used lags one behind the loop.
    // Lengths 1.5, 1 and 0.5 put the joints at heights 0, 1.5 and 2.5 and the end at 3.
    joint->transform.SetLocalPosition({0, before, 0});
    limb.chain->joints.push_back(joint);
    parent = joint;
    before = length;
  }
  limb.end = GameObject::Create("End", parent);
  limb.end->transform.SetLocalPosition({0, before, 0});
  limb.target = GameObject::Create("Target");
  limb.chain->end = limb.end;
  limb.chain->target = limb.target;
  return limb;
}

float Distance(GameObject* a, Vector3 b) {
  Vector3 p = a->transform.position();
  // Measures in the xy plane and ignores z.
  return std::hypot(p.x - b.x, p.y - b.y);
}

struct ReachCase {
  const char* label;
  Vector3 goal;
};

// The limb is 3 units long and its first piece equals the other two together, so goals from the
// root out to 3 units can be met. The nearly stretched one is about 2.92 away.
const ReachCase kReachable[] = {
    {"in_front", {1.2f, 0.8f, 0}}, {"behind_and_low", {-1.0f, -0.9f, 0}}, {"close_to_the_root", {0.3f, 0.2f, 0}},
    {"nearly_stretched", {0.3f, -2.9f, 0}}};
}  // namespace

class IkReach : public EngineTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(IkReach, TheEndReachesAReachableTargetAndThePiecesKeepTheirLengths) {
  Limb limb = MakeLimb({1.5f, 1.0f, 0.5f});
  limb.chain->iterations = 40;
  EXPECT_TRUE(limb.chain->SolveTowards(GetParam().goal));
  EXPECT_LE(Distance(limb.end, GetParam().goal), limb.chain->tolerance);
  auto& j = limb.chain->joints;
  EXPECT_NEAR(Vector3::Distance(j[0]->transform.position(), j[1]->transform.position()), 1.5f, 1e-4);
  EXPECT_NEAR(Vector3::Distance(j[1]->transform.position(), j[2]->transform.position()), 1.0f, 1e-4);
  EXPECT_NEAR(Vector3::Distance(j[2]->transform.position(), limb.end->transform.position()), 0.5f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Targets, IkReach, ::testing::ValuesIn(kReachable),
                         [](const auto& info) { return std::string(info.param.label); });

class IkSolve : public EngineTest {};

TEST_F(IkSolve, AnOutOfReachTargetStretchesTheLimbTowardsIt) {
  Limb limb = MakeLimb({1, 1});
  // False says that the goal was not met, not that the joints were left alone: they still move as
  // near to it as they can.
  EXPECT_FALSE(limb.chain->SolveTowards({4, 3, 0}));
  Vector3 end = limb.end->transform.position();
  EXPECT_NEAR(end.x, 1.6f, 1e-3);  // 2 units along (4, 3)
  EXPECT_NEAR(end.y, 1.2f, 1e-3);
}

TEST_F(IkSolve, JointsStayWithinTheirLimits) {
  Limb limb = MakeLimb({1, 1});
  // The pairs are the lowest and highest angle in degrees, in the same order as the joints.
  limb.chain->angleLimits = {{-30, 30}, {-90, 0}};
  limb.chain->iterations = 30;
  limb.chain->SolveTowards({-2, 0, 0});  // wants the root turned a quarter anticlockwise
  auto angle = [](const Ref<GameObject>& o) {
    float z = o->transform.localEulerAngles().z;
    // Euler angles may come back as 0 to 360, so 330 is read as -30 before it is compared with a
    // limit.
    return z > 180 ? z - 360 : z;
  };
  EXPECT_NEAR(angle(limb.chain->joints[0]), 30, 1e-3);
  EXPECT_GE(angle(limb.chain->joints[1]), -90 - 1e-3);
  EXPECT_LE(angle(limb.chain->joints[1]), 1e-3);
}

TEST_F(IkSolve, TheEndCanKeepItsWorldRotation) {
  Limb limb = MakeLimb({1, 1});
  limb.chain->keepEndRotation = true;
  limb.chain->SolveTowards({1.5f, 0.5f, 0});
  EXPECT_NEAR(limb.end->transform.eulerAngles().z, 0, 1e-3);
  // Without this check, a chain that never moved would also pass, as its end starts with no
  // rotation.
  EXPECT_GT(std::abs(limb.chain->joints[0]->transform.localEulerAngles().z), 1) << "the limb did bend";
}

TEST_F(IkSolve, EachFrameTheChainBendsTowardsWhereItsTargetIsNow) {
  Limb limb = MakeLimb({1, 1}, {2, 0, 0});
  limb.target->transform.SetLocalPosition({2, 2, 0});
  Step();
  // The root is at (2, 0) and the limb is 2 units long, so its end already rests on the target.
  EXPECT_NEAR(Distance(limb.end, {2, 2, 0}), 0, 1e-4) << "a target on the end changes nothing";
  limb.target->transform.SetLocalPosition({3.2f, 0.4f, 0});
  Step();
  EXPECT_LE(Distance(limb.end, {3.2f, 0.4f, 0}), limb.chain->tolerance);
}

TEST_F(IkSolve, ABrokenChainSaysSoOnceAndLeavesItsPiecesAlone) {
  Limb limb = MakeLimb({1, 1});
  // One pair of limits for two joints makes the chain invalid. The end must stay at height 2
  // although its target is within reach, and three frames must give one log line.
  limb.chain->angleLimits = {{-10, 10}};
  limb.target->transform.SetLocalPosition({1, 1, 0});
  Step(3);
  EXPECT_NEAR(limb.end->transform.position().y, 2, 1e-5);
  int lines = 0;
  for (auto& line : Debug::Lines()) lines += line.find("(IkChain) does not solve") != std::string::npos;
  EXPECT_EQ(lines, 1);
}
