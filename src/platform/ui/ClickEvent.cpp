/*
 * Runs a button's listeners and converts the scene-bound ones from and to JSON. Reading resolves
 * each entry to a live component and a registered operation, so Invoke() needs no lookup by name.
 * Listeners added from code take no part in the conversion: reading leaves them in place and
 * writing omits them.
 */
#include "platform/ui/ClickEvent.h"

#include "platform/core/Guard.h"
#include "platform/ui/ClickEventCodec.h"

void ClickEvent::Invoke() const {
  // Both lists are copied because a listener may add or remove listeners of this same event, which
  // would invalidate the loops. It follows that a listener removed during a click still runs in
  // that click if its turn had not come.
  auto calls = this->calls;
  auto listeners = listeners_;
  for (const UiCall& call : calls)
    if (Component* target = call.target.get(); target && call.action)
      Guarded(target, call.action->name.c_str(), [&] { call.action->call(*target); });
  for (auto& listener : listeners)
    if (Component* owner = listener.owner.get()) Guarded(owner, "onClick", listener.call);
}

namespace {
bool ReadCall(const nlohmann::json& j, UiCall& out, const FieldContext& ctx, std::string& error) {
  if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string()) {
    error = R"(expected {"target": "Scene/Path#Type", "method": "Name"})";
    return false;
  }
  GameObject* object = nullptr;
  std::string typeName;
  if (!fieldcodec::ResolvePath(j["target"], ctx, object, typeName, error)) return false;
  const std::string method = j["method"].get<std::string>();
  // A named type is binding: if that component lacks the operation, reading fails rather than
  // trying the object's other components.
  if (!typeName.empty()) {
    Component* target = FindComponentByTypeName(object, typeName);
    if (!target) {
      error = "'" + j["target"].get<std::string>() + "' has no component of type " + typeName;
      return false;
    }
    out.action = UiActions::Find(*target, method);
    if (!out.action) {
      error = "unknown UI operation '" + method + "' of " + typeName;
      return false;
    }
    out.target = target;
    return true;
  }
  // Without a type, component order decides, and components already being destroyed are passed
  // over so that the call is not bound to one about to vanish.
  for (auto& c : object->components())
    if (const UiAction* action = c->isDestroying() ? nullptr : UiActions::Find(*c, method)) {
      out.target = c.get();
      out.action = action;
      return true;
    }
  error = "unknown UI operation '" + method + "': no component of '" + j["target"].get<std::string>() + "' has it";
  return false;
}
}  // namespace

bool FieldCodec<ClickEvent>::Read(const nlohmann::json& j, ClickEvent& out, const FieldContext& ctx,
                                  std::string& error) {
  if (!j.is_array()) {
    error = "expected a list of listeners, found " + fieldcodec::Kind(j);
    return false;
  }
  // Entries are parsed into a separate list, so a bad one leaves the event as it was. The index is
  // put before the error, as in "[1]: unknown UI operation ...".
  std::vector<UiCall> calls(j.size());
  for (size_t i = 0; i < j.size(); ++i)
    if (!ReadCall(j[i], calls[i], ctx, error)) {
      error = "[" + std::to_string(i) + "]: " + error;
      return false;
    }
  out.calls = std::move(calls);
  return true;
}

nlohmann::json FieldCodec<ClickEvent>::Write(const ClickEvent& v, const FieldContext& ctx) {
  nlohmann::json out = nlohmann::json::array();
  // Calls whose target is gone are dropped. The type is written even if the source omitted it,
  // which pins the choice made when reading.
  for (const UiCall& call : v.calls)
    if (Component* target = call.target.get(); target && call.action)
      out.push_back({{"target", ctx.PathOf(target->gameObject()) + "#" + RegisteredTypeName(target)},
                     {"method", call.action->name}});
  return out;
}
