#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// A prop's little motion on a press of its collider (a bell's swing): the animator plays the
// clip's state from its start, beside whatever the object's other components do with the press.
class PressAnimation : public Component {
 public:
  Ref<Animator> animator;
  std::shared_ptr<AnimationClip> clip;  // played by its name

  void Start() override;
  void OnMouseDown() override;

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<PressAnimation>& f);

 private:
  bool working_ = false;
};
