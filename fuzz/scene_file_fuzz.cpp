// libFuzzer target: any bytes, read as a scene file and as a prefab file, go through the real
// loader (parse, check, build) and, when they load, play a few frames with a drag and a drop of
// the first draggable thing; every input ends in a loaded scene or faults, never a crash, a hang
// or undefined behaviour. The prefab is placed in the shipped street. Most mutations change one
// value of a parsable input's tree (numbers to their edges), the rest are libFuzzer's own.
// `fuzz/run` builds and runs it; by hand, after building it as the save-file target is built:
//   build/fuzz/scene_file_fuzz -dict=fuzz/scene_file_fuzz.dict -max_total_time=60 /tmp/scene-corpus \
//     fuzz/corpus/scene_file_fuzz content/scenes content/prefabs
// fuzz/corpus/scene_file_fuzz holds small seeds beside the shipped scenes and prefabs. With
// PLAYTOWN_FUZZ_LOG set the game's log lines show, to follow what one input does.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "interaction/Interactable.h"
#include "platform/backend/headless/Harness.h"
#include "platform/content/Prefabs.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "platform/render/DrawList.h"

namespace {
namespace fs = std::filesystem;

// A content folder of the shipped content in which prefabs/Fuzz.json is the input.
fs::path MakeContent() {
  fs::path shipped = PLAYTOWN_SOURCE_DIR "/content";
  fs::path root = fs::temp_directory_path() / ("playtown-fuzz-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "prefabs");
  fs::create_directories(root / "data");
  for (const char* folder : {"art", "audio", "scenes", "settings"})
    fs::create_directory_symlink(shipped / folder, root / folder);
  for (auto& entry : fs::directory_iterator(shipped / "prefabs"))
    fs::create_symlink(entry.path(), root / "prefabs" / entry.path().filename());
  return root;
}

const fs::path& Content() {
  static const fs::path root = MakeContent();
  return root;
}

void RemoveContent() {
  std::error_code ignored;
  fs::remove_all(Content(), ignored);
}

// Frames, then the first draggable thing (of `within`, when given) picked up, carried down and
// to the side, let go and left to settle (the drop waits 0.1 s).
void Play(Harness& harness, const Ref<GameObject>& within = {}) {
  harness.Step(2);
  Interactable* first = nullptr;
  auto candidates =
      within ? within->GetComponentsInChildren<Interactable>() : GameObject::FindObjectsOfType<Interactable>();
  for (Interactable* i : candidates)
    if (i->isAllowToDrag) {
      first = i;
      break;
    }
  if (first) {
    Vector3 at = first->transform().position();
    if (harness.PressWorld({at.x, at.y})) {
      harness.MoveWorld({at.x + 0.5f, at.y - 1});
      harness.Release();
    }
  }
  harness.Step(10);
  DrawList list;
  list.Build();
}

// Byte mutations rarely keep a scene file valid JSON with the numbers at their edges, where the
// faults are; so most mutations of a parsable input change one value of its tree instead.
void MutateTree(nlohmann::json& root, std::mt19937& rng) {
  std::vector<nlohmann::json*> nodes{&root};
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i]->is_structured())
      for (auto& child : *nodes[i]) nodes.push_back(&child);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  // Numbers are where most faults were: every other mutation moves one to an edge.
  std::vector<nlohmann::json*> numbers;
  for (auto* n : nodes)
    if (n->is_number()) numbers.push_back(n);
  nlohmann::json& node = !numbers.empty() && rng() % 2 ? *numbers[pick(numbers.size())] : *nodes[pick(nodes.size())];
  static const double kEdges[] = {2147483647.0, -2147483648.0, 2147483648.0, 100000, -100001, 1e30, -1e30,
                                  3.4e38,       1e-30,         0,            -1,     16777217, 1e9};
  switch (node.type()) {
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: {
      double edge = kEdges[pick(std::size(kEdges))];
      if (edge == std::floor(edge) && std::abs(edge) < 1e18) node = static_cast<long long>(edge);
      else node = edge;
      break;
    }
    case nlohmann::json::value_t::boolean: node = !node.get<bool>(); break;
    case nlohmann::json::value_t::string: {
      // Another string of the same file: a name where a path was, a path where a type was.
      std::vector<const nlohmann::json*> strings;
      for (auto* n : nodes)
        if (n->is_string()) strings.push_back(n);
      node = *strings[pick(strings.size())];
      break;
    }
    case nlohmann::json::value_t::array:
      if (!node.empty() && rng() % 2) node.push_back(node[pick(node.size())]);
      else if (!node.empty()) node.erase(pick(node.size()));
      break;
    case nlohmann::json::value_t::object:
      if (!node.empty()) {
        auto it = std::next(node.begin(), static_cast<std::ptrdiff_t>(pick(node.size())));
        if (rng() % 2) node.erase(it);
        else node[it.key() == "children" ? "components" : "children"] = *it;
      }
      break;
    default: break;
  }
}
}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  std::mt19937 rng(seed);
  if (rng() % 4 != 0) {
    nlohmann::json tree = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!tree.is_discarded()) {
      MutateTree(tree, rng);
      std::string text = tree.dump();
      if (text.size() <= maxSize) {
        std::copy(text.begin(), text.end(), data);
        return text.size();
      }
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("PLAYTOWN_CONTENT_DIR", Content().c_str(), 1);
  std::atexit(RemoveContent);  // a run that finds a fault aborts and leaves it to look at
  setenv("PLAYTOWN_DATA_DIR", (Content() / "data").c_str(), 1);
  Debug::SetEcho(std::getenv("PLAYTOWN_FUZZ_LOG") != nullptr);  // the game's log, to follow one input
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(Content() / "prefabs/Fuzz.json", std::ios::binary | std::ios::trunc) << text;

  Harness harness;
  ProcessState::ResetAll();
  if (harness.LoadJson(text, "Fuzz")) Play(harness);

  ProcessState::ResetAll();
  if (GameObject* prefab = Prefabs::Load("Fuzz"); prefab && harness.Load("2. OutsideScene")) {
    Ref<GameObject> copy = GameObject::Instantiate(prefab, nullptr);
    Play(harness, copy);
  }
  ProcessState::ResetAll();
  Debug::ClearLines();
  return 0;
}
