#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// A part of the circuit board that runs while it has power. The board's power switch gives it
// power by switching its collider on (ShowPopUp's switch check); the part then plays its
// animator's `poweredClip` (a bulb alight, the fan turning) and, without power, `unpoweredClip`
// (its still pose) or, with none, stands still where it is. It follows the collider from the
// frame the switch flips.
class PoweredPart : public Component {
 public:
  Ref<Animator> animator;
  std::shared_ptr<AnimationClip> poweredClip;
  std::shared_ptr<AnimationClip> unpoweredClip;  // may be absent

  void Start() override;
  void LateUpdate() override;
  bool powered() const;

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<PoweredPart>& f);

 private:
  bool working_ = false;
  bool shown_ = false;   // whether the state shown is the powered one
  bool started_ = false; // a state has been shown
};
