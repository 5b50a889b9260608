#include "platform/content/PreparedScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

PreparedScene::PreparedScene(std::string name, std::vector<std::unique_ptr<GameObject>> objects)
    : name_(std::move(name)), objects_(std::move(objects)) {}

PreparedScene::~PreparedScene() = default;

std::vector<GameObject*> PreparedScene::roots() const {
  std::vector<GameObject*> out;
  for (auto& object : objects_)
    if (!object->parent()) out.push_back(object.get());
  return out;
}

void PreparedScene::Enter() { World::AdoptDetached(std::move(objects_)); }

std::vector<std::unique_ptr<GameObject>> PreparedScene::TakeDetached() { return std::move(objects_); }
