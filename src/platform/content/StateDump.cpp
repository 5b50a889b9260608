/*
 * Takes a snapshot of the live world as JSON and lays it out as text. Capture writes the scene's
 * name, frame and time, then DumpObject appends the objects to one flat list, each parent before
 * its children, so the hierarchy shows in the paths and not in nesting. ToText works from the dump
 * alone and doesn't touch the world.
 */
#include "platform/content/StateDump.h"

#include <cmath>

#include "platform/content/ScenePaths.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/Renderer.h"

namespace {
double Round(float v) {
  double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
  // -0.00001 rounds to -0.0, which equals 0 and is returned as plain 0.0.
  return r == 0 ? 0.0 : r;  // no "-0.0"
}
nlohmann::json Vec(Vector3 v) { return {Round(v.x), Round(v.y), Round(v.z)}; }

nlohmann::json Layer(int layer) {
  std::string name = LayerMask::LayerToName(layer);
  // A layer without a name is written as its number, so readers must accept either kind.
  if (name.empty()) return layer;
  return name;
}

void DumpObject(const GameObject* o, const ScenePaths& context, nlohmann::json& out) {
  // Leaves out everything below the object as well, since its children are reached only from here.
  if (o->isDestroying()) return;
  const Transform& t = o->transform;
  nlohmann::json j;
  j["path"] = o->path();
  j["name"] = o->name;
  j["parent"] = o->parent() ? nlohmann::json(o->parent()->path()) : nlohmann::json(nullptr);
  j["active"] = o->activeSelf();
  j["activeInHierarchy"] = o->activeInHierarchy();
  j["tag"] = o->tag;
  j["layer"] = Layer(o->layer);
  j["position"] = Vec(t.position());
  j["localPosition"] = Vec(t.localPosition());
  j["rotation"] = Vec(t.eulerAngles());
  j["localRotation"] = Vec(t.localEulerAngles());
  j["scale"] = Vec(t.localScale());
  j["lossyScale"] = Vec(t.lossyScale());
  j["renderers"] = nlohmann::json::array();
  j["components"] = nlohmann::json::array();
  for (auto& c : o->components()) {
    if (c->isDestroying()) continue;
    nlohmann::json component;
    component["type"] = RegisteredTypeName(c.get());
    component["enabled"] = c->enabled();
    nlohmann::json fields = nlohmann::json::object();
    // A component with no registered type keeps an empty "fields" object.
    if (const ComponentType* type = ComponentRegistry::TypeOf(*c))
      for (auto& field : type->fields) fields[field.name] = field.write(*c, context);
    component["fields"] = std::move(fields);
    j["components"].push_back(std::move(component));
    // Renderers appear twice: among the components, and here with their sorting values.
    if (auto* r = dynamic_cast<const Renderer*>(c.get()))
      j["renderers"].push_back(
          {{"type", RegisteredTypeName(r)}, {"sortingLayer", r->sortingLayerName}, {"sortingOrder", r->sortingOrder}});
  }
  out.push_back(std::move(j));
  for (Transform* child : t.children()) DumpObject(child->gameObject(), context, out);
}
}  // namespace

nlohmann::json StateDump::Capture() {
  nlohmann::json dump;
  dump["scene"] = SceneManager::activeSceneName();
  dump["frame"] = Time::frameCount.get();
  dump["time"] = std::round(Time::time * 10000.0) / 10000.0;
  dump["objects"] = nlohmann::json::array();
  ScenePaths context;
  for (GameObject* root : GameObject::Roots()) DumpObject(root, context, dump["objects"]);
  return dump;
}

std::string StateDump::ToText(const nlohmann::json& dump) {
  std::string out = "{";
  const char* separator = "\n";
  for (auto& [key, value] : dump.items()) {
    out += separator + std::string("  ") + nlohmann::json(key).dump() + ": ";
    separator = ",\n";
    // Only a list of objects is spread over lines. Plain values and an empty list stay on the
    // key's line, as in "objects": [].
    if (!value.is_array() || value.empty() || !value.front().is_object()) {
      out += value.dump();
      continue;
    }
    out += "[\n";
    for (size_t i = 0; i < value.size(); ++i) out += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
    out += "  ]";
  }
  return out + "\n}\n";
}
