// libFuzzer target: any bytes, read as a scene file and as a prefab file, go through the real
// loader (parse, check, build) and, when they load, play a few frames with a drag and a drop of
// the first draggable thing; every input ends in a loaded scene or faults, never a crash, a hang
// or undefined behaviour. The prefab is placed in the shipped street.
// `fuzz/run` builds and runs it; by hand, after building it as the save-file target is built:
//   build/fuzz/scene_file_fuzz -dict=fuzz/scene_file_fuzz.dict -max_total_time=60 /tmp/scene-corpus \
//     fuzz/corpus/scene_file_fuzz content/scenes content/prefabs
// fuzz/corpus/scene_file_fuzz holds small seeds beside the shipped scenes and prefabs. With
// PLAYTOWN_FUZZ_LOG set the game's log lines show, to follow what one input does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
  for (const char* folder : {"art", "audio", "scenes", "settings"}) fs::create_directory_symlink(shipped / folder, root / folder);
  for (auto& entry : fs::directory_iterator(shipped / "prefabs"))
    fs::create_symlink(entry.path(), root / "prefabs" / entry.path().filename());
  return root;
}

const fs::path& Content() {
  static const fs::path root = MakeContent();
  return root;
}

// Frames, then the first draggable thing (of `within`, when given) picked up, carried down and
// to the side, let go and left to settle (the drop waits 0.1 s).
void Play(Harness& harness, const Ref<GameObject>& within = {}) {
  harness.Step(2);
  Interactable* first = nullptr;
  auto candidates = within ? within->GetComponentsInChildren<Interactable>() : GameObject::FindObjectsOfType<Interactable>();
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
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("PLAYTOWN_CONTENT_DIR", Content().c_str(), 1);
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
