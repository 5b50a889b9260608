#include "platform/core/Engine.h"

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace {
std::array<std::vector<std::function<void()>>, 3>& Hooks() {
  static std::array<std::vector<std::function<void()>>, 3> hooks;
  return hooks;
}
GuiPass guiPass = GuiPass::Layout;

void RunPhase(FramePhase phase) {
  for (auto& hook : Hooks()[static_cast<size_t>(phase)]) hook();
}
}  // namespace

void Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  Hooks()[static_cast<size_t>(phase)].push_back(std::move(hook));
}

GuiPass Engine::currentGuiPass() { return guiPass; }

void Engine::Step(float realSeconds) {
  World::AdvanceFrame();
  Time::frameCount = World::FrameCount();
  Time::unscaledDeltaTime = realSeconds;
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
