// The toy crane's arm solved by cyclic coordinate descent once a frame, as the street's crane does
// while the finger drags its hook along a path through and out of its reach, against the plain
// reference of the chain's forward pass (the world positions of its joints and end) in the same run.
#include <cmath>
#include <vector>

#include "Figures.h"
#include "platform/anim/IkChain.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/engine/InstallEngine.h"
#include "platform/engine/ProcessState.h"

namespace {
// The street's crane: two arms from the base's hub, the hook hanging from the second one's tip.
struct Crane {
  IkChain* chain = nullptr;
  GameObject* target = nullptr;
  std::vector<Transform*> pieces;  // the joints, then the end
};

Crane BuildCrane() {
  Debug::SetEcho(false);
  ProcessState::ResetAll();
  Crane crane;
  GameObject* base = GameObject::Create("Toy crane");
  base->transform.SetLocalPosition({9, 2.42f, 0});
  GameObject* arm1 = GameObject::Create("Arm 1", base);
  arm1->transform.SetLocalPosition({-0.25f, 0.92f, 0});
  arm1->transform.SetLocalEulerAngles({0, 0, -30});
  GameObject* arm2 = GameObject::Create("Arm 2", arm1);
  arm2->transform.SetLocalPosition({0, 1.42f, 0});
  arm2->transform.SetLocalEulerAngles({0, 0, -75});
  GameObject* hook = GameObject::Create("Hook", arm2);
  hook->transform.SetLocalPosition({0, 1.26f, 0});
  hook->transform.SetLocalEulerAngles({0, 0, 105});
  crane.target = GameObject::Create("Target", base);
  crane.chain = base->AddComponent<IkChain>();
  crane.chain->joints = {arm1, arm2};
  crane.chain->end = hook;
  crane.chain->target = crane.target;
  crane.chain->angleLimits = {{-70, 70}, {-150, 0}};
  crane.chain->keepEndRotation = true;
  crane.pieces = {&arm1->transform, &arm2->transform, &hook->transform};
  return crane;
}

// Where the finger has the target in frame `i`: a loop around the hub, 1.2 to 3.2 units out.
Vector3 Path(int i) {
  float a = 0.05f * static_cast<float>(i);
  float r = 2.2f + std::sin(0.13f * static_cast<float>(i));
  return {1.0f + r * std::cos(a) * 0.8f, 1.5f + r * std::sin(a) * 0.6f, 0};
}

void CraneSolve(benchmark::State& state) {
  Crane crane = BuildCrane();
  int i = 0;
  for (auto _ : state) {
    crane.target->transform.SetLocalPosition(Path(i++));
    benchmark::DoNotOptimize(crane.chain->Solve());
  }
  state.SetLabel("2 joints, 10 passes at most, limits, upright hook; per frame");
  ProcessState::ResetAll();
}

void CraneSolve_Reference(benchmark::State& state) {
  Crane crane = BuildCrane();
  int i = 0;
  for (auto _ : state) {
    crane.target->transform.SetLocalPosition(Path(i++));
    for (Transform* piece : crane.pieces) benchmark::DoNotOptimize(piece->position());
  }
  ProcessState::ResetAll();
}
}  // namespace

BENCHMARK(CraneSolve)->Name("ik_crane_solve")->Unit(benchmark::kMicrosecond);
BENCHMARK(CraneSolve_Reference)->Name("ik_crane_solve_Reference")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  InstallEngine();
  return RunFigures(argc, argv);
}
