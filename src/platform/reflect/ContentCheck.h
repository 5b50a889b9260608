#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

// A component type's own rule about a whole scene, beyond what its fields' types check: a type
// that declares
//   static void CheckContent(ContentCheck& check);
// (beside its Fields, found by REGISTER_COMPONENT) has it run by the content check (playtown
// --validate) once for every scene file, whether or not the scene holds the type, after the file
// has been read and its fields bound. It reports faults, which fail the check, and notes.
class ContentCheck {
 public:
  ContentCheck(std::string file, std::string sceneName, std::vector<GameObject*> objects,
               std::vector<std::string>& faults, std::vector<std::string>& notes);

  // The "name" the file gives its scene.
  const std::string& sceneName() const { return sceneName_; }
  // Every object of the scene, inactive ones included, in file order (parents before children).
  const std::vector<GameObject*>& Objects() const { return objects_; }
  // The components T of every object of the scene, inactive ones included, parents before children.
  template <class T>
  std::vector<T*> Components() const {
    std::vector<T*> out;
    for (GameObject* object : objects_)
      for (T* c : object->GetComponents<T>()) out.push_back(c);
    return out;
  }
  // The objects with `tag`, inactive ones included, parents before children.
  std::vector<GameObject*> Tagged(const std::string& tag) const;
  // "file: Path/To/Object#Type.field: reason" ("#Type: reason" without a field).
  void Fault(const Component& component, const std::string& field, const std::string& reason);
  // "file: Path/To/Object: reason", for what an object of the scene lacks.
  void Fault(const GameObject& object, const std::string& reason);
  // "file: reason".
  void Fault(const std::string& reason);
  // "file: Path/To/Object#Type.field: text".
  void Note(const Component& component, const std::string& field, const std::string& text);

 private:
  std::string Where(const Component& component, const std::string& field) const;

  std::string file_;
  std::string sceneName_;
  std::vector<GameObject*> objects_;
  std::vector<std::string>& faults_;
  std::vector<std::string>& notes_;
};
