#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"

// What designer data must hold beyond its fields' types, for the operations that rely on it (a
// character's two hands, the outfit numbers that clothes exchange): checked by `playtown
// --validate` over each whole scene, so a broken scene is caught before play. A component type
// registers its check once, beside the class, in its .cpp:
//   REGISTER_SCENE_CONTRACT(ClothAttacherObjects, CheckContract);
// with `static void CheckContract(const ClothAttacherObjects& c, SceneContract& scene);`, which is
// called for every such component of the scene, inactive ones included, in hierarchy order.
class SceneContract {
 public:
  explicit SceneContract(std::vector<GameObject*> roots) : roots_(std::move(roots)) {}

  // Components of type T anywhere in the scene, inactive ones included, in hierarchy order.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (GameObject* root : roots_)
      for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
  }
  // Objects with the tag, inactive ones included, in hierarchy order.
  std::vector<GameObject*> Tagged(const std::string& tag) const;
  // Records a fault at `object`, reported as "file: Path/Of/Object: reason".
  void Fault(const GameObject& object, const std::string& reason);

  // Runs every registered check over a scene's root objects and adds each fault to `faults`.
  static void CheckScene(const std::vector<GameObject*>& roots, const std::string& file,
                         std::vector<std::string>& faults);

  template <class T>
  struct Registration {
    explicit Registration(void (*check)(const T&, SceneContract&)) {
      Add([check](SceneContract& scene) {
        for (T* c : scene.All<T>()) check(*c, scene);
      });
    }
  };

 private:
  static void Add(std::function<void(SceneContract&)> check);

  std::vector<GameObject*> roots_;
  std::vector<std::pair<std::string, std::string>> faults_;  // object path, reason
};

#define REGISTER_SCENE_CONTRACT(Type, Check) \
  static const SceneContract::Registration<Type> sceneContract_##Type(&Type::Check)
