/*
 * Restarts one animator state at a press of the object's collider, provided the check in Start let
 * the component work.
 */
#include "props/PressAnimation.h"

#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(PressAnimation);

void PressAnimation::Fields(FieldList<PressAnimation>& f) {
  f.Add("animator", &PressAnimation::animator).Add("clip", &PressAnimation::clip);
}

void PressAnimation::CheckDesign(std::vector<std::string>& problems) const {
  if (!GetComponent<Collider2D>()) problems.push_back("it has no collider to be pressed on");
  if (!animator) problems.push_back("animator is not set");
  // The clip is looked up by `stateName`, the same key the press plays, while the message shows
  // its `name`.
  if (!clip) problems.push_back("clip is not set");
  else if (animator && !animator->FindClip(clip->stateName)) problems.push_back("'" + clip->name + "' is no state of its animator");
}

void PressAnimation::Start() { working_ = PassesDesignCheck(*this); }

void PressAnimation::OnMouseDown() {
  // Neither pointer is tested here; `working_` stands in for both, and it is false until Start has
  // run.
  if (working_) animator->Play(clip->stateName);
}
