/*
 * Runs a frame from three stored pieces: the step list, the pause test and the draw handler. Step
 * asks the pause test first, then either runs the marked steps alone or moves the clocks and runs
 * the whole list. Install must come before the first Step, since the list starts empty and a frame
 * would then only move the clocks.
 */
#include "platform/engine/Engine.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/core/internal/WorldHooks.h"

namespace {
// Engine assembly, not process state: InstallEngine sets it and the process reset leaves it.
std::vector<FrameStep>& Steps() {
  static std::vector<FrameStep> steps;
  return steps;
}
using PauseTest = bool (*)();
PauseTest& Paused() {
  static PauseTest paused = nullptr;
  return paused;
}
std::function<void()>& DrawHandler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void Engine::Install(std::vector<FrameStep> steps, bool (*paused)()) {
  Steps() = std::move(steps);
  Paused() = paused;
}

void Engine::SetDrawHandler(std::function<void()> handler) { DrawHandler() = std::move(handler); }

void Engine::Draw() {
  // A copy, so the handler may replace itself.
  if (auto handler = DrawHandler()) handler();
}

void Engine::Step(float realSeconds) {
  if (Paused() && Paused()()) {
    Time::unscaledDeltaTime = realSeconds;
    Time::deltaTime = 0;
    for (const FrameStep& step : Steps())
      if (step.whilePaused) step.run();
    return;
  }
  WorldHooks::AdvanceFrame();
  Time::frameCount = World::FrameCount();
  Time::unscaledDeltaTime = realSeconds;
  // At a timeScale of 0.5, a frame of 0.02 real seconds gives a deltaTime of 0.01.
  Time::deltaTime = realSeconds * Time::timeScale;
  Time::unscaledTime += realSeconds;
  Time::time += Time::deltaTime;
  for (const FrameStep& step : Steps()) step.run();
}
