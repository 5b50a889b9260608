/*
 * Finds live objects by following a '/'-separated path one name at a time down from the world's
 * roots, and gives an object's path as text.
 */
#include "platform/content/ScenePaths.h"

#include "platform/core/GameObject.h"

namespace {
GameObject* Among(const std::vector<GameObject*>& objects, const std::string& name) {
  for (GameObject* o : objects)
    if (!o->isDestroying() && o->name == name) return o;
  return nullptr;
}
}  // namespace

GameObject* ScenePaths::Find(const std::string& path) {
  size_t slash = path.find('/');
  GameObject* current = Among(GameObject::Roots(), path.substr(0, slash));
  while (current && slash != std::string::npos) {
    size_t start = slash + 1;
    slash = path.find('/', start);
    std::vector<GameObject*> children;
    for (Transform* child : current->transform.children()) children.push_back(child->gameObject());
    // After the last slash the length is npos less `start`, which substr cuts to the rest of the
    // path.
    current = Among(children, path.substr(start, slash - start));
  }
  return current;
}

std::string ScenePaths::PathOf(const GameObject* object) const { return object->path(); }
