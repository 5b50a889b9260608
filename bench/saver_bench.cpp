// The street's scene state saver, the busiest play scene's: SaveTheState (closing the bar,
// locking the lockers, reading every saved thing, the atomic write) against writing the same
// record alone, and the restore (reading the file, then parents, camera, generators, replayed
// presses, places, flags, depths and the drop again) against reading the same file alone, in the
// same run. A save must cost less than one 60 Hz frame.
#include <cstdio>
#include <string>

#include "../tests/support/TempDir.h"
#include "Figures.h"
#include "persistence/StateSaverAndLoader.h"
#include "platform/backend/headless/Harness.h"
#include "platform/core/Debug.h"
#include "platform/engine/ProcessState.h"
#include "platform/storage/DataFolder.h"

namespace {
constexpr double kFrameMs = 1000.0 / 60;

// The street opened on its first visit and settled, saving into `folder`.
StateSaverAndLoader* OpenStreet(benchmark::State& state, Harness& harness, const TempDir& folder) {
  Debug::SetEcho(false);
  ProcessState::ResetAll();
  DataFolder::SetOverride(folder.Path());
  if (!harness.Load("2. OutsideScene")) return state.SkipWithError("the street does not load"), nullptr;
  harness.Step(60);
  auto* saver = static_cast<StateSaverAndLoader*>(StateSaverAndLoader::instance.get());
  if (!saver) state.SkipWithError("the street has no saver");
  return saver;
}

// A file holding the record already is not written again: each save is timed as a changed
// scene's, which writes it.
void ForgetSavedFile(benchmark::State& state, const std::string& path) {
  state.PauseTiming();
  std::remove(path.c_str());
  state.ResumeTiming();
}

void StreetSave(benchmark::State& state) {
  TempDir folder;
  Harness harness;
  if (StateSaverAndLoader* saver = OpenStreet(state, harness, folder))
    for (auto _ : state) {
      ForgetSavedFile(state, saver->pathName);
      saver->SaveTheState();
    }
  state.counters["budget_ms"] = kFrameMs;
  state.SetLabel("SaveTheState of the street; target: within one 60 Hz frame");
  ProcessState::ResetAll();
}

void StreetSave_Reference(benchmark::State& state) {
  TempDir folder;
  Harness harness;
  if (StateSaverAndLoader* saver = OpenStreet(state, harness, folder)) {
    MyLevelData record = saver->CaptureState();
    for (auto _ : state) {
      ForgetSavedFile(state, saver->pathName);
      record.WriteFile(saver->pathName);
    }
  }
  state.SetLabel("the street's record written alone");
  ProcessState::ResetAll();
}

void StreetRestore(benchmark::State& state) {
  TempDir folder;
  Harness harness;
  if (StateSaverAndLoader* saver = OpenStreet(state, harness, folder)) {
    saver->SaveTheState();
    for (auto _ : state) {
      auto data = MyLevelData::ReadFile(saver->pathName);
      if (!data) return state.SkipWithError(data.error().c_str());
      saver->ApplyState(data.value());
    }
  }
  state.counters["budget_ms"] = kFrameMs;
  state.SetLabel("the street's file read and applied");
  ProcessState::ResetAll();
}

void StreetRestore_Reference(benchmark::State& state) {
  TempDir folder;
  Harness harness;
  if (StateSaverAndLoader* saver = OpenStreet(state, harness, folder)) {
    saver->SaveTheState();
    for (auto _ : state) benchmark::DoNotOptimize(MyLevelData::ReadFile(saver->pathName));
  }
  state.SetLabel("the street's file read alone");
  ProcessState::ResetAll();
}
}  // namespace

BENCHMARK(StreetSave)->Name("street_save")->Unit(benchmark::kMicrosecond);
BENCHMARK(StreetSave_Reference)->Name("street_save_Reference")->Unit(benchmark::kMicrosecond);
BENCHMARK(StreetRestore)->Name("street_restore")->Unit(benchmark::kMicrosecond);
BENCHMARK(StreetRestore_Reference)->Name("street_restore_Reference")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return RunFigures(argc, argv); }
