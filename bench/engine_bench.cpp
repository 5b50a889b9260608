// Engine overhead: one frame of a scene whose hooks do nothing, and loading a scene file.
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

std::string SceneText() {
  std::string text = R"({"name": "Bench", "objects": [)";
  for (int r = 0; r < kRoots; ++r) {
    std::string root = "Root " + std::to_string(r);
    text += std::string(r ? "," : "") + R"({"name": ")" + root + R"(", "position": [1, 2, 0], "children": [)";
    for (int c = 1; c <= kChildren; ++c) {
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

std::string SceneFilePath() {
  static const std::string path = [] {
    auto p = std::filesystem::temp_directory_path() / "playtown-bench-scene.json";
    std::ofstream(p) << SceneText();
    return p.string();
  }();
  return path;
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
}  // namespace

BENCHMARK(EngineFrame)->Name("engine_frame")->Unit(benchmark::kMillisecond);
BENCHMARK(SceneLoad)->Name("scene_load")->Unit(benchmark::kMillisecond);
BENCHMARK(SceneLoad_Reference)->Name("scene_load_Reference")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  InstallEngine();
  return RunFigures(argc, argv);
}
