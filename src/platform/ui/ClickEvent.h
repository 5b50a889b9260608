#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiActions.h"

// A listener bound by scene data: a registered UI operation of a component.
struct UiCall {
  Ref<Component> target;
  const UiAction* action = nullptr;
};

// A button's click: an ordered list of listeners.
class ClickEvent {
 public:
  // Bound by scene data, in file order; a call whose target is gone is skipped.
  std::vector<UiCall> calls;

  // Adds a listener from code, bound to `owner` (the component whose state it touches): it runs
  // after the scene-bound ones, in the order added, and is skipped once the owner is gone. The
  // owner is held by handle, so a listener may capture `this` of its owner.
  void AddListener(Component* owner, std::function<void()> listener) {
    listeners_.push_back({owner, std::move(listener)});
  }
  // Removes the listeners added from code (scene-bound ones stay).
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs every listener whose target or owner is alive, each guarded and logged under it.
  // Listeners added while it runs count from the next click.
  void Invoke() const;

 private:
  struct Listener {
    Ref<Component> owner;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
};
