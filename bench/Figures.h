#pragma once
// The main of every benchmark program: runs the benchmarks and prints one line per figure,
//   name: value unit[, P % of BUDGET ms][, Rx name_Reference][ (label)]
// where a benchmark's counter "budget_ms" gives its share of a time budget, and a benchmark
// named NAME_Reference, measured in the same run, is NAME's reference. A benchmark that cannot
// run here (no display, no graphics card) prints "name: not measured (why)".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class FigureReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      if (run.error_occurred) std::printf("%s: not measured (%s)\n", run.benchmark_name().c_str(), run.error_message.c_str());
      else runs_.push_back(run);
    }
  }
  void Finalize() override {
    std::map<std::string, double> seconds;
    for (const Run& run : runs_) seconds[run.benchmark_name()] = Seconds(run);
    for (const Run& run : runs_) {
      std::string name = run.benchmark_name();
      double s = seconds[name];
      std::string line = name + ": " + Format(s * 1e3, "ms");
      if (auto it = run.counters.find("budget_ms"); it != run.counters.end() && it->second.value > 0)
        line += ", " + Format(100.0 * s * 1e3 / it->second.value, "%") + " of " + Format(it->second.value, "ms");
      if (auto ref = seconds.find(name + "_Reference"); ref != seconds.end() && ref->second > 0)
        line += ", " + Format(s / ref->second, "x") + " " + ref->first;
      if (!run.report_label.empty()) line += " (" + run.report_label + ")";
      std::printf("%s\n", line.c_str());
    }
  }

 private:
  static double Seconds(const Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
  static std::string Format(double v, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, v < 10 ? "%.3g" : "%.1f", v);
    return std::string(text) + (unit[0] == 'x' ? "" : " ") + unit;
  }
  std::vector<Run> runs_;
};

inline int RunFigures(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
