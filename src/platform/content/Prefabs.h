#pragma once
#include <string>

class GameObject;

// Prefab templates for game code: GameObject::Instantiate(Prefabs::Load("Ball"), parent).
class Prefabs {
 public:
  // The template of content/prefabs/NAME.json, built once and kept outside the world: it never
  // runs, no query finds it, scene loads leave it alone. Instantiate it; do not change it.
  // Null, after logging every fault, when the file is missing or faulty.
  static GameObject* Load(const std::string& name);
};
