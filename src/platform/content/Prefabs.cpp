#include "platform/content/Prefabs.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/content/SceneFile.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"

namespace {
struct Template {
  std::vector<std::unique_ptr<GameObject>> objects;  // the root first; none when faulty
  GameObject* root() const { return objects.empty() ? nullptr : objects.front().get(); }
};
std::map<std::string, Template>& Templates() {
  static ProcessValue<std::map<std::string, Template>> templates;
  return templates;
}
}  // namespace

GameObject* Prefabs::Load(const std::string& name) {
  auto& templates = Templates();
  // A faulty prefab is remembered too, so code that spawns it often logs its faults once.
  if (auto it = templates.find(name); it != templates.end()) return it->second.root();
  std::vector<std::string> faults;
  Template built;
  if (auto prefab = SceneFile::ReadPrefab(name, faults)) built.objects = prefab->TakeDetached();
  if (built.objects.empty()) {
    for (auto& fault : faults) Debug::Log(fault);
    Debug::Log("Prefab '" + name + "' couldn't be loaded");
  }
  return templates.emplace(name, std::move(built)).first->second.root();
}
