/*
 * Holds the registered component types in one deque, with two maps, by name and by class, pointing
 * into it. Add fills them together, Find reads the name map, and TypeOf tries the class map before
 * asking the types one by one. The free functions at the end rely on TypeOf to match or name a
 * component.
 */
#include "platform/reflect/ComponentRegistry.h"

#include <deque>
#include <typeindex>
#include <unordered_map>

#include "platform/core/GameObject.h"

namespace {
// A deque keeps pointers to earlier types valid while later ones register.
std::deque<ComponentType>& Types() {
  // Built on first call, so static registrations in other source files can add types in whatever
  // order they are initialised.
  static std::deque<ComponentType> types;
  return types;
}
// Scene loads look types up by name for every component, and dumps and copies by class.
std::unordered_map<std::string, const ComponentType*>& ByName() {
  static std::unordered_map<std::string, const ComponentType*> byName;
  return byName;
}
std::unordered_map<std::type_index, const ComponentType*>& ByClass() {
  static std::unordered_map<std::type_index, const ComponentType*> byClass;
  return byClass;
}
}  // namespace

const FieldInfo* ComponentType::Field(const std::string& fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

void ComponentRegistry::Add(ComponentType type) {
  Types().push_back(std::move(type));
  const ComponentType& added = Types().back();
  // emplace keeps an existing entry, so the first type registered under a name is the one Find
  // returns.
  ByName().emplace(added.name, &added);
  if (added.type) ByClass().emplace(*added.type, &added);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  auto it = ByName().find(name);
  return it == ByName().end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) {
  // typeid gives the object's dynamic class, so a subclass that is not registered misses here and
  // goes on to the isInstance scan.
  if (auto it = ByClass().find(typeid(component)); it != ByClass().end()) return it->second;
  for (auto& t : Types())
    if (t.isInstance(component)) return &t;
  return nullptr;
}

const std::deque<ComponentType>& ComponentRegistry::All() { return Types(); }

Component* FindComponentByTypeName(GameObject* object, const std::string& typeName) {
  for (auto& c : object->components())
    if (!c->isDestroying()) {
      const ComponentType* type = ComponentRegistry::TypeOf(*c);
      if (type && type->name == typeName) return c.get();
    }
  return nullptr;
}

std::string RegisteredTypeName(const Component* component) {
  const ComponentType* type = ComponentRegistry::TypeOf(*component);
  return type ? type->name : component->TypeName();
}
