#include "platform/ui/UiActions.h"

#include <deque>

namespace {
// A deque keeps earlier actions in place while later ones register; listeners point at them.
std::deque<UiAction>& Actions() {
  static std::deque<UiAction> actions;
  return actions;
}
}  // namespace

void UiActions::Add(UiAction action) { Actions().push_back(std::move(action)); }

const UiAction* UiActions::Find(const Component& target, const std::string& name) {
  for (const UiAction& action : Actions())
    if (action.name == name && action.accepts(target)) return &action;
  return nullptr;
}
