#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct ComponentType;
struct FieldInfo;

// A scene or prefab file after its first phase: checked, prefab instances expanded, nothing
// created yet. Designer field values stay JSON until they are bound to created components.

// One designer field value, with where it was written and the scope its references resolve in.
struct FieldValue {
  const FieldInfo* field = nullptr;
  nlohmann::json value;
  std::shared_ptr<const std::string> where;  // "file: objects[3].components[1]", the field name follows
  int scopeUp = -1;       // -1: scene paths; k >= 0: paths from the ancestor k levels up (a prefab root)
  std::string scopeName;  // that prefab root's name in its own file, the first step of its paths
};

struct ComponentDescription {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<FieldValue> fields;
};

struct ObjectDescription {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position;
  Vector3 rotation;  // Euler degrees
  Vector3 scale = Vector3::one();
  std::vector<ComponentDescription> components;
  std::vector<ObjectDescription> children;
};

struct SceneDescription {
  std::string name;
  std::vector<ObjectDescription> objects;
};
