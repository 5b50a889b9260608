/*
 * Plays the opening and closing clips of a scene's curtain on the object's own animator, opening
 * it as soon as the scene starts.
 */
#include "flow/SplashController.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/UiActions.h"

REGISTER_COMPONENT(SplashController);
REGISTER_UI_ACTION(SplashController, OpenSplash);
REGISTER_UI_ACTION(SplashController, CloseSplash);

void SplashController::Fields(FieldList<SplashController>& f) {
  f.Add("openingAnimation", &SplashController::openingAnimation)
      .Add("closingAnimation", &SplashController::closingAnimation);
}

void SplashController::Start() {
  // Has to come before OpenSplash, which uses the animator without checking it.
  myAnimator = GetComponent<Animator>();
  OpenSplash();
}

void SplashController::OpenSplash() { myAnimator->Play(openingAnimation->name); }

void SplashController::CloseSplash() { myAnimator->Play(closingAnimation->name); }
