// Writing and reading the save record of a large scene (1,000 saved objects, 2,000 parent
// links), against the runtime's own serializer (the mono peer) on the same record in the same
// run. The peer times itself over many iterations inside its own process, so its start-up is
// not counted. Prints `name: value unit` lines and the speed-ups (target: 5x or more each).
// Meaningful only in an optimised build (-DCMAKE_BUILD_TYPE=Release).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "../tests/persistence/SavePeer.h"
#include "../tests/support/TempDir.h"
#include "persistence/MyLevelData.h"

namespace {
MyLevelData SceneRecord() {
  MyLevelData data(1000, 2000, 12, 8, 6);
  for (int i = 0; i < 1000; ++i) {
    data.arrayOfPositionsX[i] = -8.0f + static_cast<float>(i) * 0.016f;
    data.arrayOfPositionsY[i] = -3.5f + static_cast<float>(i % 70) * 0.1f;
    data.arrayOfPositionsZ[i] = 0.0f;
    data.arrayOfLocalScaleX[i] = 0.8f + static_cast<float>(i % 9) * 0.05f;
    data.arrayOfBaseSortingOrder[i] = 300 + i % 450;
    data.arrayOfSortingLayerName[i] = i % 10 == 0 ? "Character_Layer" : "Default";
    data.arrayOfIsAllowToDrag[i] = i % 7 != 0;
    data.arrayOfActiveStatus[i] = i % 13 != 0;
  }
  for (int i = 0; i < 2000; ++i) data.arrayOfStructure[i] = {i, i % 5 == 0 ? -1 : i / 3};
  for (int i = 0; i < 12; ++i) data.arrayOfGeneratorObjectUsed[i] = i % 4;
  for (int i = 0; i < 8; ++i) data.arrayOfSwitcherObjectsUsed[i] = i % 2 == 0;
  for (int i = 0; i < 6; ++i) data.arrayOfStateChangerObjectsUsed[i] = i % 3;
  data.CameraX = 6.25f;
  return data;
}

void SaveWrite(benchmark::State& state) {
  MyLevelData record = SceneRecord();
  for (auto _ : state) {
    auto bytes = record.Write();
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(SaveWrite)->Unit(benchmark::kMicrosecond);

void SaveRead(benchmark::State& state) {
  auto bytes = SceneRecord().Write();
  for (auto _ : state) {
    auto record = MyLevelData::Read(bytes);
    if (!record) state.SkipWithError(record.error().c_str());
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(SaveRead)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's real time per iteration, in microseconds.
class Recorder : public benchmark::BenchmarkReporter {
 public:
  std::map<std::string, double> micros;
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      micros[run.benchmark_name()] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
  }
};

// The peer's "name: value us" lines.
std::map<std::string, double> PeerMicros(const std::string& file, int iterations, const std::string& scratch) {
  std::map<std::string, double> result;
  auto run = SavePeer::Start({"time", file, std::to_string(iterations)}, scratch);
  if (run.exitCode != 0) {
    std::fprintf(stderr, "peer failed: %s\n", run.err.c_str());
    return result;
  }
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    auto colon = line.find(':');
    if (colon != std::string::npos) result[line.substr(0, colon)] = std::stod(line.substr(colon + 1));
  }
  return result;
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);

  MyLevelData record = SceneRecord();
  TempDir dir;
  std::string file = dir.File("scene.dat");
  if (!record.WriteFile(file)) return 1;
#ifdef __OPTIMIZE__
  std::printf("optimised: 1 flag\n");
#else
  std::printf("optimised: 0 flag (timings of an unoptimised build)\n");
#endif
  std::printf("save_file_size: %zu bytes\n", record.Write().size());
  std::printf("save_write: %.2f us\n", recorder.micros["SaveWrite"]);
  std::printf("save_read: %.2f us\n", recorder.micros["SaveRead"]);
  if (!SavePeer::MonoInstalled() || !std::filesystem::exists(SavePeer::ExePath())) {
    std::printf("peer: unavailable (mono or %s missing)\n", SavePeer::ExePath().c_str());
    return 0;
  }
  auto peer = PeerMicros(file, 2000, dir.Path());
  if (!peer.count("peer_write") || !peer.count("peer_read")) return 1;
  std::printf("peer_write: %.2f us\n", peer["peer_write"]);
  std::printf("peer_read: %.2f us\n", peer["peer_read"]);
  std::printf("save_write: %.1fx faster than peer_write\n", peer["peer_write"] / recorder.micros["SaveWrite"]);
  std::printf("save_read: %.1fx faster than peer_read\n", peer["peer_read"] / recorder.micros["SaveRead"]);
  return 0;
}
