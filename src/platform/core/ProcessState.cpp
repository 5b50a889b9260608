/*
 * Puts the process back to its starting state by clearing the engine's modules first and then
 * calling the added resets in order.
 */
#include "platform/core/ProcessState.h"

#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

ProcessState::Registration::Registration(std::function<void()> reset) { Add(std::move(reset)); }

void ProcessState::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ProcessState::ResetAll() {
  Routines::Clear();
  Tween::Clear();
  World::Clear();
  SceneManager::Reset();
  Time::Reset();
  // Runs last, so a registered value that the clearing above touched still ends as its reset
  // leaves it.
  for (auto& reset : Resets()) reset();
}
