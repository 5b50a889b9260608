/*
 * Keeps a process-wide list of reset callbacks: constructing a Registration appends one, and
 * RunAll calls them in registration order.
 */
#include "platform/core/ProcessResets.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

ProcessResets::Registration::Registration(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ProcessResets::RunAll() {
  for (auto& reset : Resets()) reset();
}
