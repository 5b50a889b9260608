/*
 * Advances a prop by one picture or one animation state per press and wraps after the last. SetUp,
 * run by Start or by an earlier press, finds the renderer and animator and settles `working_`,
 * which gates both handlers. The press then reads `touchCount` as the index to show and leaves it
 * one higher, so replaying the presses rebuilds a saved look.
 */
#include "props/StateChangerObject.h"

#include "audio/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "props/CameraController.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(StateChangerObject);

void StateChangerObject::Fields(FieldList<StateChangerObject>& f) {
  f.Add("isSpriteBased", &StateChangerObject::isSpriteBased)
      .Add("arrayOfSpritesToChangeWith", &StateChangerObject::arrayOfSpritesToChangeWith)
      .Add("arrayOfAnimatioinClips", &StateChangerObject::arrayOfAnimatioinClips)
      .Add("tappingSound", &StateChangerObject::tappingSound)
      .Add("touchCount", &StateChangerObject::touchCount);
}

void StateChangerObject::CheckDesign(std::vector<std::string>& problems) const {
  if (!GetComponent<Collider2D>()) problems.push_back("it has no collider to be pressed on");
  if (isSpriteBased) {
    if (!GetComponent<SpriteRenderer>()) problems.push_back("it steps through pictures but has no SpriteRenderer");
    for (size_t i = 0; i < arrayOfSpritesToChangeWith.size(); ++i)
      if (!arrayOfSpritesToChangeWith[i])
        problems.push_back("arrayOfSpritesToChangeWith[" + std::to_string(i) + "] is no picture");
    return;
  }
  auto animator = GetComponent<Animator>();
  if (!animator) problems.push_back("it steps through clips but has no Animator");
  for (size_t i = 0; i < arrayOfAnimatioinClips.size(); ++i) {
    const auto& clip = arrayOfAnimatioinClips[i];
    std::string entry = "arrayOfAnimatioinClips[" + std::to_string(i) + "]";
    if (!clip) problems.push_back(entry + " is no clip");
    else if (animator && !animator->FindClip(clip->name))
      problems.push_back(entry + " '" + clip->name + "' is no state of its Animator");
  }
}

void StateChangerObject::Start() { SetUp(); }

void StateChangerObject::SetUp() {
  // Set before the work, so the second caller, Start or a press, neither repeats the check nor
  // replaces the references.
  if (setUp_) return;
  setUp_ = true;
  mySpriteRenderer = GetComponent<SpriteRenderer>();
  myAnimator = GetComponent<Animator>();
  working_ = PassesDesignCheck(*this);
}

void StateChangerObject::OnMouseDown() {
  SetUp();
  if (!working_) return;
  CameraController::stop = true;
  if (tappingSound) SoundManager::instance->effectSource->PlayOneShot(tappingSound);
  size_t steps = isSpriteBased ? arrayOfSpritesToChangeWith.size() : arrayOfAnimatioinClips.size();
  // With an empty list the press still sounds and holds the camera, but `touchCount` stays as it
  // is and nothing is indexed.
  if (steps == 0) return;
  // The wrap comes at the next press, not after the last step: with 3 steps the third press leaves
  // 3, and the fourth turns it into 0, shows entry 0 and leaves 1. A negative or too large loaded
  // value also restarts at 0.
  if (touchCount < 0 || static_cast<size_t>(touchCount) >= steps) touchCount = 0;
  size_t i = static_cast<size_t>(touchCount);
  if (isSpriteBased) mySpriteRenderer->sprite = arrayOfSpritesToChangeWith[i];
  else myAnimator->Play(arrayOfAnimatioinClips[i]->name);
  ++touchCount;
}

void StateChangerObject::OnMouseUp() {
  // A press that was ignored raised no flag, so its release must not lower one that another
  // component may hold.
  if (working_) CameraController::stop = false;
}
