/*
 * Holds the registered component types in one list, searched in registration order by name or by
 * testing a component against each type.
 */
#include "platform/content/ComponentRegistry.h"

#include <deque>

#include "platform/core/GameObject.h"

namespace {
// A deque keeps pointers to earlier types valid while later ones register.
std::deque<ComponentType>& Types() {
  // Built on first use, so types registered during static initialisation find the list ready.
  static std::deque<ComponentType> types;
  return types;
}
}  // namespace

const FieldInfo* ComponentType::Field(const std::string& fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

void ComponentRegistry::Add(ComponentType type) {
  Types().push_back(std::move(type));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  for (auto& t : Types())
    if (t.name == name) return &t;
  return nullptr;
}

// If several types accept the component, the one registered first wins; null means that none does.
const ComponentType* ComponentRegistry::TypeOf(const Component& component) {
  for (auto& t : Types())
    if (t.isInstance(component)) return &t;
  return nullptr;
}

const std::deque<ComponentType>& ComponentRegistry::All() { return Types(); }

// Components being destroyed are passed over, so a live one of the same type further on can still
// be found.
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
