// Engine overhead: one frame of a scene whose hooks do nothing, loading a scene file, and taking a
// scene down again (unloading 2,000 and 10,000 objects, against loading them).
#include <filesystem>
#include <fstream>
#include <string>

#include "Figures.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InstallEngine.h"
#include "platform/engine/ProcessState.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/JsonFile.h"

namespace {
constexpr int kRoots = 100;
constexpr int kChildren = 19;  // 100 x (1 + 19) = 2,000 objects
constexpr int kComponentsEach = 3;

class EmptyHooks : public Component {};

// A component with the kinds of designer field scenes carry most.
class BenchProp : public Component {
 public:
  int sortingOrder = 0;
  float speed = 1;
  bool isAllowToDrag = true;
  std::string clip;
  Vector3 offset;
  Ref<GameObject> target;
  static void Fields(FieldList<BenchProp>& f) {
    f.Add("sortingOrder", &BenchProp::sortingOrder).Add("speed", &BenchProp::speed);
    f.Add("isAllowToDrag", &BenchProp::isAllowToDrag).Add("clip", &BenchProp::clip);
    f.Add("offset", &BenchProp::offset).Add("target", &BenchProp::target);
  }
};
REGISTER_COMPONENT(BenchProp);

void EngineFrame(benchmark::State& state) {
  Debug::SetEcho(false);
  ProcessState::ResetAll();
  World::BeginBatch();
  for (int r = 0; r < kRoots; ++r) {
    GameObject* root = GameObject::Create("Root " + std::to_string(r));
    for (int c = 0; c <= kChildren; ++c) {
      GameObject* o = c == 0 ? root : GameObject::Create("Child " + std::to_string(c), root);
      for (int k = 0; k < kComponentsEach; ++k) o->AddComponent<EmptyHooks>();
    }
  }
  World::EndBatch();
  Engine::Step(1.0f / 60);
  for (auto _ : state) Engine::Step(1.0f / 60);
  state.counters["budget_ms"] = 1000.0 / 60;
  state.SetLabel("2,000 objects, 6,000 components; target < 2 % of a 60 Hz frame");
  ProcessState::ResetAll();
}

// `roots` roots of 1 + `children` objects each, every child with three components.
std::string SceneText(int roots, int children) {
  std::string text = R"({"name": "Bench", "objects": [)";
  for (int r = 0; r < roots; ++r) {
    std::string root = "Root " + std::to_string(r);
    text += std::string(r ? "," : "") + R"({"name": ")" + root + R"(", "position": [1, 2, 0], "children": [)";
    for (int c = 1; c <= children; ++c) {
      std::string components;
      for (int k = 0; k < kComponentsEach; ++k)
        components += std::string(k ? "," : "") + R"({"type": "BenchProp", "sortingOrder": 4, "speed": 0.5,
          "isAllowToDrag": false, "clip": "tap", "offset": [0.1, 0.2, 0], "target": ")" + root + R"(/Child 1"})";
      text += std::string(c > 1 ? "," : "") + R"({"name": "Child )" + std::to_string(c) +
              R"(", "position": [0.5, -0.5, 0], "scale": [0.9, 0.9, 1], "components": [)" + components + "]}";
    }
    text += "]}";
  }
  return text + "]}";
}

// The scene file of `roots` roots of 1 + `children` objects each, written once.
std::string SceneFilePath(int roots = kRoots, int children = kChildren) {
  auto p = std::filesystem::temp_directory_path() /
           ("playtown-bench-scene-" + std::to_string(roots) + "x" + std::to_string(children + 1) + ".json");
  if (!std::filesystem::exists(p)) std::ofstream(p) << SceneText(roots, children);
  return p.string();
}

void SceneLoad(benchmark::State& state) {
  Debug::SetEcho(false);
  ProcessState::ResetAll();
  std::string path = SceneFilePath();
  for (auto _ : state) {
    if (!SceneManager::LoadNow(path)) state.SkipWithError("the bench scene did not load");
    state.PauseTiming();
    World::UnloadScene();
    state.ResumeTiming();
  }
  state.counters["budget_ms"] = 30;
  state.SetLabel("2,000 objects, 5,700 components; target < 30 ms on one core");
  ProcessState::ResetAll();
}

// The floor of any loader: reading and parsing the same file as plain JSON.
void SceneLoad_Reference(benchmark::State& state) {
  std::string path = SceneFilePath();
  for (auto _ : state) {
    nlohmann::json j;
    std::string error;
    benchmark::DoNotOptimize(JsonFile::Read(path, j, error));
  }
}

// Unloading a scene of `objects` objects in pairs (a prop and its shadow, say) at the top level,
// as streets of many props are: every OnDisable and OnDestroy, and the memory.
void SceneTeardown(benchmark::State& state, int objects) {
  Debug::SetEcho(false);
  ProcessState::ResetAll();
  std::string path = SceneFilePath(objects / 2, 1);
  for (auto _ : state) {
    state.PauseTiming();
    if (!SceneManager::LoadNow(path)) state.SkipWithError("the bench scene did not load");
    state.ResumeTiming();
    World::UnloadScene();
  }
  state.SetLabel(std::to_string(objects) + " objects; target: below loading them");
  ProcessState::ResetAll();
}

// Its reference: loading the same scene.
void SceneTeardown_Reference(benchmark::State& state, int objects) {
  Debug::SetEcho(false);
  ProcessState::ResetAll();
  std::string path = SceneFilePath(objects / 2, 1);
  for (auto _ : state) {
    if (!SceneManager::LoadNow(path)) state.SkipWithError("the bench scene did not load");
    state.PauseTiming();
    World::UnloadScene();
    state.ResumeTiming();
  }
  ProcessState::ResetAll();
}

}  // namespace

BENCHMARK(EngineFrame)->Name("engine_frame")->Unit(benchmark::kMillisecond);
BENCHMARK(SceneLoad)->Name("scene_load")->Unit(benchmark::kMillisecond);
BENCHMARK(SceneLoad_Reference)->Name("scene_load_Reference")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  InstallEngine();
  for (int objects : {2000, 10000}) {
    std::string name = "scene_teardown_" + std::to_string(objects);
    benchmark::RegisterBenchmark(name.c_str(), SceneTeardown, objects)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "_Reference").c_str(), SceneTeardown_Reference, objects)
        ->Unit(benchmark::kMillisecond);
  }
  return RunFigures(argc, argv);
}
