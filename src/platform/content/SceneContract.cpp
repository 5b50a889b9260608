/*
 * Keeps the list of registered checks and runs them over one scene. CheckScene gives one
 * SceneContract to the checks in turn; they query it and record faults in it, and the file name is
 * put in front only when these are copied out.
 */
#include "platform/content/SceneContract.h"

namespace {
// Registrations are made at static initialisation and kept for the life of the process.
std::vector<std::function<void(SceneContract&)>>& Checks() {
  // Local to the function so that it exists at the first Add, whichever source file's static
  // initialisers run first.
  static std::vector<std::function<void(SceneContract&)>> checks;
  return checks;
}

void CollectTagged(GameObject* object, const std::string& tag, std::vector<GameObject*>& out) {
  if (object->CompareTag(tag)) out.push_back(object);
  for (Transform* child : object->transform.children()) CollectTagged(child->gameObject(), tag, out);
}
}  // namespace

void SceneContract::Add(std::function<void(SceneContract&)> check) { Checks().push_back(std::move(check)); }

std::vector<GameObject*> SceneContract::Tagged(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (GameObject* root : roots_) CollectTagged(root, tag, out);
  return out;
}

void SceneContract::Fault(const GameObject& object, const std::string& reason) {
  faults_.emplace_back(object.path(), reason);
}

void SceneContract::CheckScene(const std::vector<GameObject*>& roots, const std::string& file,
                               std::vector<std::string>& faults) {
  SceneContract scene(roots);
  for (auto& check : Checks()) check(scene);
  for (auto& [path, reason] : scene.faults_) faults.push_back(file + ": " + path + ": " + reason);
}
