/*
 * Turns a collider's enabled flag into an animation: LateUpdate compares the flag with the state
 * last shown and touches the animator only when they differ. Start must pass the design check
 * first, since LateUpdate uses animator unguarded.
 */
#include "games/PoweredPart.h"

#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(PoweredPart);

void PoweredPart::Fields(FieldList<PoweredPart>& f) {
  f.Add("animator", &PoweredPart::animator)
      .Add("poweredClip", &PoweredPart::poweredClip)
      .Add("unpoweredClip", &PoweredPart::unpoweredClip);
}

void PoweredPart::CheckDesign(std::vector<std::string>& problems) const {
  if (!GetComponent<Collider2D>()) problems.push_back("it has no collider for the power switch to turn on");
  if (!animator) problems.push_back("animator is not set");
  if (!poweredClip) problems.push_back("poweredClip is not set");
  for (const auto& clip : {poweredClip, unpoweredClip})
    if (clip && animator && !animator->FindClip(clip->stateName))
      problems.push_back("'" + clip->name + "' is no state of its animator");
}

void PoweredPart::Start() { working_ = PassesDesignCheck(*this); }

bool PoweredPart::powered() const {
  Ref<Collider2D> collider = GetComponent<Collider2D>();
  // A part without a collider counts as unpowered.
  return collider && collider->enabled();
}

void PoweredPart::LateUpdate() {
  if (!working_) return;
  bool on = powered();
  // shown_ begins false, so without started_ a part that starts unpowered would skip its first
  // unpoweredClip.
  if (started_ && on == shown_) return;
  shown_ = on;
  const std::shared_ptr<AnimationClip>& clip = on ? poweredClip : unpoweredClip;
  // Without power and without unpoweredClip the animator is switched off, which leaves the part in
  // its present pose.
  animator->SetEnabled(on || clip);
  // Powered again, a part still in its powered state (a fan held where it stopped) carries on.
  if (clip && !animator->IsInState(clip->stateName)) animator->Play(clip->stateName);
  started_ = true;
}
