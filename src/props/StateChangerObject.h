#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

// A prop that steps through pictures (shown by its own sprite renderer) or animation clips
// (played by its own animator, by name) on its own collider, one step a press. `touchCount` is
// the state the scene state saver keeps: the number of the next step, 0 before the first press,
// 1 to n after one; the first press always shows step 1, and the one after the last wraps.
class StateChangerObject : public Component {
 public:
  bool isSpriteBased = false;
  std::vector<std::shared_ptr<Sprite>> arrayOfSpritesToChangeWith;
  Ref<SpriteRenderer> mySpriteRenderer;
  std::vector<std::shared_ptr<AnimationClip>> arrayOfAnimatioinClips;
  Ref<Animator> myAnimator;
  std::shared_ptr<AudioClip> tappingSound;
  int touchCount = 0;

  void Start() override;
  // The press handler: the engine runs it for a press on the collider, the scene state saver once
  // per saved step, even before the first frame (on a pop-up that is not open yet). It raises the
  // camera pause flag, which the release lowers.
  void OnMouseDown() override;
  void OnMouseUp() override;

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<StateChangerObject>& f);

 private:
  // Once, at the first frame or at a press that comes before it.
  void SetUp();
  bool setUp_ = false;
  bool working_ = false;
};
