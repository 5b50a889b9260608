/*
 * Runs a scene without a window, or checks the content, and reports the result as a process exit
 * code. RunHeadless reads and checks the input script before it applies the options and loads the
 * scene, then plays the script, runs the remaining frames, announces closing and writes the final
 * dump. A stop signal sets a shared flag that the loops poll between frames, so an interrupted run
 * still goes through the closing steps.
 */
#include "platform/backend/headless/HeadlessRunner.h"

#include <csignal>
#include <cstdio>
#include <fstream>

#include "platform/backend/headless/Harness.h"
#include "platform/backend/headless/InputScript.h"
#include "platform/content/ContentValidator.h"
#include "platform/content/StateDump.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/engine/StartUp.h"
#include "platform/net/Application.h"
#include "platform/reflect/ContentPaths.h"

namespace {
// A termination signal (SIGINT, SIGTERM) ends the run after the frame in progress, as closing
// the window does.
volatile std::sig_atomic_t stopSignal = 0;

// Only stores the number, since little else is allowed inside a signal handler; the loops act on
// it later.
void OnStopSignal(int signal) { stopSignal = signal; }

// Catches the two signals for as long as it lives.
class StopSignals {
 public:
  StopSignals() {
    // Clears a signal left from an earlier run in the same process, which would otherwise end this
    // one before its first frame.
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
  }
  ~StopSignals() {
    // Puts back the handlers that the constructor saved, so signals act as they did before the
    // run.
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
  }
  static bool Caught() { return stopSignal != 0; }

 private:
  struct sigaction oldInt_ {}, oldTerm_ {};
};

// Steps `frames` frames one at a time, fewer when a stop signal arrives; the frames run.
int StepFrames(Harness& harness, int frames) {
  int run = 0;
  for (; run < frames && !StopSignals::Caught(); ++run) harness.Step();
  return run;
}

bool WriteDump(const Harness& harness, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << StateDump::ToText(harness.Dump());
  // Closing flushes the buffer, so the check below also catches a write that fails only then, such
  // as on a full disk.
  out.close();
  if (!out) {
    std::fprintf(stderr, "playtown: cannot write the dump to %s\n", path.c_str());
    return false;
  }
  return true;
}

// "out/state.json" and 2 -> "out/state-2.json": where the script's n-th bare dump goes.
std::string NumberedPath(const std::string& path, int n) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder, so the number goes at the end: "out.d/state"
  // and 1 give "out.d/state-1".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
}

bool Play(const std::vector<ScriptStep>& steps, const RunOptions& o, Harness& harness, int& frames) {
  using Kind = ScriptStep::Kind;
  int dumps = 0;
  for (const ScriptStep& step : steps) {
    // A stop is not a failure: returning true lets RunHeadless go on to the closing and the final
    // dump.
    if (StopSignals::Caught()) return true;
    uint64_t before = World::FrameCount();
    bool ok = true;
    switch (step.kind) {
      case Kind::Frames: StepFrames(harness, step.frames); break;
      case Kind::Press: harness.Press(step.at); break;
      case Kind::Move: harness.Move(step.at); break;
      case Kind::PressWorld: ok = harness.PressWorld(step.at); break;
      case Kind::MoveWorld: ok = harness.MoveWorld(step.at); break;
      case Kind::Release: harness.Release(); break;
      case Kind::Back: harness.Back(); break;
      // Only dumps without a file name advance the counter, so named ones leave no gaps in the
      // numbering.
      case Kind::Dump: ok = WriteDump(harness, step.file.empty() ? NumberedPath(o.dump, ++dumps) : step.file); break;
    }
    // Measured from the world's counter because the steps differ: a press runs one frame, a dump
    // none, and a Frames step may be cut short.
    frames += static_cast<int>(World::FrameCount() - before);
    if (!ok) {
      // A failed dump has already printed its own message in WriteDump.
      if (step.kind == Kind::PressWorld || step.kind == Kind::MoveWorld)
        std::fprintf(stderr, "%s:%d: world positions need a main camera in the scene\n", o.script.c_str(), step.line);
      return false;
    }
  }
  return true;
}
}  // namespace

int RunHeadless(const RunOptions& o, const std::function<bool()>& lastFrame) {
  if (o.scene.empty()) {
    std::fprintf(stderr, "playtown: --headless needs --scene NAME\n%s", RunOptionsUsage());
    return 2;
  }
  std::vector<ScriptStep> steps;
  if (!o.script.empty()) {
    std::vector<std::string> errors;
    if (!InputScript::Read(o.script, steps, errors)) {
      for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
      return 1;
    }
    // Checked up front, so a script with nowhere to put a dump fails before the scene loads rather
    // than halfway through.
    for (auto& step : steps)
      if (step.kind == ScriptStep::Kind::Dump && step.file.empty() && o.dump.empty()) {
        std::fprintf(stderr, "%s:%d: dump needs a file name, or --dump\n", o.script.c_str(), step.line);
        return 1;
      }
  }
  ApplyStartOptions(o);

  // Installed before the scene loads, so a signal during loading is noted and the run still ends
  // in order.
  StopSignals signals;
  Harness harness;
  if (!harness.Load(o.scene)) {
    std::fprintf(stderr, "playtown: scene '%s' couldn't be loaded\n", o.scene.c_str());
    return 1;
  }
  int frames = 0;
  if (!Play(steps, o, harness, frames)) return 1;
  // A frame count of zero or more is used as given, on top of the script's own frames. Otherwise a
  // run without a script gets one frame and a scripted one gets no more.
  frames += StepFrames(harness, o.frames >= 0 ? o.frames : (o.script.empty() ? 1 : 0));
  if (lastFrame && !lastFrame()) return 1;
  // The run's end is the game's closing: the scene saves what the script left.
  Application::NotifyClosing();
  // Written after the closing notice, so it includes what the scene changed in response. It uses
  // the plain path, while the script's bare dumps have numbered ones.
  if (!o.dump.empty() && !WriteDump(harness, o.dump)) return 1;
  std::printf("scene '%s': %d frames, %.3f s of game time, %zu objects, %zu log lines\n",
              SceneManager::activeSceneName().c_str(), frames, Time::time.get(), World::ObjectCount(), Debug::Lines().size());
  // Follows the shell convention for signals: SIGINT, number 2, gives 130.
  return StopSignals::Caught() ? 128 + stopSignal : 0;
}

int RunValidate(const RunOptions& o) {
  if (!o.content.empty()) SetContentRoot(o.content);
  ContentReport report = ContentValidator::Check();
  for (auto& fault : report.faults) std::printf("%s\n", fault.c_str());
  for (auto& note : report.notes) std::printf("note: %s\n", note.c_str());
  std::printf("content %s: %d scenes, %d prefabs, %zu faults\n", ContentRoot().c_str(), report.scenes, report.prefabs,
              report.faults.size());
  // Only faults fail the check; notes are printed but leave the exit code at 0.
  return report.faults.empty() ? 0 : 1;
}
