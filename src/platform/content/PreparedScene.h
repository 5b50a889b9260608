#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;

// A scene file read, checked and built outside the world, its designer fields bound: what a
// scene load prepares before it touches the current scene.
class PreparedScene {
 public:
  PreparedScene(std::string name, std::vector<std::unique_ptr<GameObject>> objects);
  ~PreparedScene();
  // The "name" the file gives its scene.
  const std::string& name() const { return name_; }
  // Every object, parents before children, until Enter or TakeDetached hands them over.
  std::vector<GameObject*> objects() const;
  // Moves the objects into the world, then runs Awake and OnEnable in file order. Once only.
  void Enter();
  // Runs the design check of every component whose type has one (ComponentType::checkDesign) and
  // adds each problem to `faults` as "label: Path/To/Object#Type: problem".
  void CheckDesign(const std::string& label, std::vector<std::string>& faults) const;
  // Hands the objects over detached, as prefab templates keep them.
  std::vector<std::unique_ptr<GameObject>> TakeDetached();

 private:
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // parents before children
};
