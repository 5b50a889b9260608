#pragma once

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneInstance.h"
#include "platform/reflect/Fields.h"

// The cloud curtain over a scene: it opens when the scene starts and closes when a navigation
// button leaves, each clip played as the animator state of its name.
class SplashController : public Component {
 public:
  static inline SceneInstance<SplashController> instance;
  std::shared_ptr<AnimationClip> openingAnimation;
  std::shared_ptr<AnimationClip> closingAnimation;
  Ref<Animator> myAnimator;  // the object's own, taken before the first frame

  void Awake() override { instance.Set(this); }
  void Start() override;
  void OpenSplash();
  // Also bound to the menu's leaving buttons, so the curtain closes as the menu is left.
  void CloseSplash();

  static void Fields(FieldList<SplashController>& f);
};
