#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

// Plays one clip at a time by state name (a state is named like its clip). The first clip is
// the idle state. A disabled animator holds its last pose.
class Animator : public Component {
 public:
  std::vector<std::shared_ptr<AnimationClip>> clips;  // the controller's clips, in order
  void Play(const std::string& stateName);
  bool IsInState(const std::string& stateName) const;
  const std::string& currentStateName() const { return current_; }

 protected:
  std::string current_;
};
