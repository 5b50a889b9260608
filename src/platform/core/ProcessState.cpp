#include "platform/core/ProcessState.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

ProcessState::Registration::Registration(std::function<void()> reset) { Add(std::move(reset)); }

void ProcessState::Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ProcessState::ResetAll() {
  for (auto& reset : Resets()) reset();
}
