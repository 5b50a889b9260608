#pragma once
#include <string>

class GameObject;
class Component;

// What field codecs need from the scene being read or written: objects by scene path, and
// components by their registered type name.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // The object at "Root/Child/Grandchild", or nullptr.
  virtual GameObject* FindObject(const std::string& path) const = 0;
  // The path the writer uses for an object (relative to the saved subtree where that matters).
  virtual std::string PathOf(const GameObject* object) const = 0;
  // Why FindObject(path) found nothing, for the fault the reader reports.
  virtual std::string WhyNotFound(const std::string& path) const { return "'" + path + "' resolves to no object"; }
};

// Finds the component named by its registered type name on `object` ("PlacingObjectData").
Component* FindComponentByTypeName(GameObject* object, const std::string& typeName);
// The registered type name of a component, or its C++ name when it is not registered.
std::string RegisteredTypeName(const Component* component);
