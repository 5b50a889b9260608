/*
 * Drives a frame by advancing the clock, then calling the world's component hooks and the
 * registered phase hooks in a fixed order. Phase hooks are sorted as they are added, so a frame
 * just walks the lists.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace {
struct PhaseHook {
  int order;
  std::function<void()> run;
};
// A function-local static is built on first use, so static initialisers elsewhere can add hooks
// safely early.
std::array<std::vector<PhaseHook>, 3>& Hooks() {
  static std::array<std::vector<PhaseHook>, 3> hooks;
  return hooks;
}
GuiPass guiPass = GuiPass::Layout;

void RunPhase(FramePhase phase) {
  for (auto& hook : Hooks()[static_cast<size_t>(phase)]) hook.run();
}
}  // namespace

void Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook, int order) {
  auto& hooks = Hooks()[static_cast<size_t>(phase)];
  // upper_bound places a new hook after those of equal order: adding order 0 to {0, 0, 5} inserts
  // at index 2.
  auto at = std::upper_bound(hooks.begin(), hooks.end(), order, [](int o, const PhaseHook& h) { return o < h.order; });
  hooks.insert(at, {order, std::move(hook)});
}

GuiPass Engine::currentGuiPass() { return guiPass; }

void Engine::Step(float realSeconds) {
  World::AdvanceFrame();
  Time::frameCount = World::FrameCount();
  Time::unscaledDeltaTime = realSeconds;
  // With timeScale 0.5, a 0.02 s step adds 0.01 to time but 0.02 to unscaledTime.
  Time::deltaTime = realSeconds * Time::timeScale;
  Time::unscaledTime += realSeconds;
  Time::time += Time::deltaTime;

  RunPhase(FramePhase::Input);
  World::RunStarts();
  World::RunHook(&Component::Update, "Update");
  Routines::Tick();
  Tween::Tick();
  World::RunHook(&Component::LateUpdate, "LateUpdate");
  guiPass = GuiPass::Layout;
  World::RunHook(&Component::OnGUI, "OnGUI");
  guiPass = GuiPass::Repaint;
  World::RunHook(&Component::OnGUI, "OnGUI");
  RunPhase(FramePhase::LateFrame);
  RunPhase(FramePhase::Draw);
  World::FlushDestroyed();
  SceneManager::ProcessPendingLoad();
}
