/*
 * Holds the objects of a built scene until they are taken over. Enter moves them into the world
 * and TakeDetached gives them to the caller, so CheckDesign and objects() have to run before
 * either of them.
 */
#include "platform/content/PreparedScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"

PreparedScene::PreparedScene(std::string name, std::vector<std::unique_ptr<GameObject>> objects)
    : name_(std::move(name)), objects_(std::move(objects)) {}

// Defined here because the header only declares GameObject, and unique_ptr needs the full type to
// delete it.
PreparedScene::~PreparedScene() = default;

std::vector<GameObject*> PreparedScene::objects() const {
  std::vector<GameObject*> out;
  for (auto& object : objects_) out.push_back(object.get());
  return out;
}

void PreparedScene::Enter() { World::AdoptDetached(std::move(objects_)); }

// Leaves the list empty, so a second call returns nothing.
std::vector<std::unique_ptr<GameObject>> PreparedScene::TakeDetached() { return std::move(objects_); }

void PreparedScene::CheckDesign(const std::string& label, std::vector<std::string>& faults) const {
  for (const auto& object : objects_)
    for (const auto& component : object->components()) {
      const ComponentType* type = ComponentRegistry::TypeOf(*component);
      if (!type || !type->checkDesign) continue;
      std::vector<std::string> problems;
      type->checkDesign(*component, problems);
      for (auto& problem : problems) faults.push_back(label + ": " + object->path() + "#" + type->name + ": " + problem);
    }
}
