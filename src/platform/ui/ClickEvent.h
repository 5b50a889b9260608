#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflect/FieldCodec.h"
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

  // Adds a listener from code; these run after the scene-bound ones, in the order added.
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  // Removes the listeners added from code (scene-bound ones stay).
  void RemoveAllListeners() { listeners_.clear(); }
  // Runs every listener, each guarded; `owner` names code-added listeners in the log.
  // Listeners added while it runs count from the next click.
  void Invoke(const Component* owner) const;

 private:
  std::vector<std::function<void()>> listeners_;
};

// Scene form: [{"target": "Canvas/Menu#MainMenu", "method": "OnClickPlay"}, ...]. Without
// "#Type" the first component of the object that has the operation is taken.
template <>
struct FieldCodec<ClickEvent> {
  static bool Read(const nlohmann::json& j, ClickEvent& out, const FieldContext& ctx, std::string& error);
  static nlohmann::json Write(const ClickEvent& v, const FieldContext& ctx);
};
