#pragma once
#include <memory>
#include <string>

// Keyframed tracks and events from content (content/anim/NAME.json).
class AnimationClip {
 public:
  std::string name;
  float length = 0;
  bool loop = false;
  static std::shared_ptr<AnimationClip> Load(const std::string& name);
};
