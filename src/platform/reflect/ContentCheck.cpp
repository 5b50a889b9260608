/*
 * Collects what the rules about a scene report: each Fault or Note builds one line of text led by
 * the file name and appends it to one of two lists that belong to the caller. Nothing is returned
 * or thrown, so a rule can carry on and report several faults in one run.
 */
#include "platform/reflect/ContentCheck.h"

#include "platform/reflect/FieldContext.h"

// Both lists are held by reference and must outlive this object; the file name, scene name and
// object list are its own.
ContentCheck::ContentCheck(std::string file, std::string sceneName, std::vector<GameObject*> objects,
                           std::vector<std::string>& faults, std::vector<std::string>& notes)
    : file_(std::move(file)), sceneName_(std::move(sceneName)), objects_(std::move(objects)), faults_(faults),
      notes_(notes) {}

std::string ContentCheck::Where(const Component& component, const std::string& field) const {
  // An empty field drops the dot as well, leaving "#Type" for a fault of the whole component.
  return file_ + ": " + component.gameObject()->path() + "#" + RegisteredTypeName(&component) + (field.empty() ? "" : "." + field);
}

void ContentCheck::Fault(const Component& component, const std::string& field, const std::string& reason) {
  faults_.push_back(Where(component, field) + ": " + reason);
}

std::vector<GameObject*> ContentCheck::Tagged(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* object : objects_)
    if (object->CompareTag(tag)) out.push_back(object);
  return out;
}

void ContentCheck::Fault(const GameObject& object, const std::string& reason) {
  faults_.push_back(file_ + ": " + object.path() + ": " + reason);
}

void ContentCheck::Fault(const std::string& reason) { faults_.push_back(file_ + ": " + reason); }

void ContentCheck::Note(const Component& component, const std::string& field, const std::string& text) {
  notes_.push_back(Where(component, field) + ": " + text);
}
