/*
 * Starts and stops a sound by the speed of another object, measured from how far it moved since
 * the last frame.
 */
#include "props/MotionSound.h"

#include "platform/core/Time.h"
#include "platform/reflect/ComponentRegistry.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(MotionSound);

void MotionSound::Fields(FieldList<MotionSound>& f) {
  f.Add("moving", &MotionSound::moving)
      .Add("source", &MotionSound::source)
      .Add("minSpeed", &MotionSound::minSpeed)
      .Add("stillTime", &MotionSound::stillTime);
}

void MotionSound::CheckDesign(std::vector<std::string>& problems) const {
  if (!moving) problems.push_back("moving is not set");
  if (!source) problems.push_back("source is not set");
  else if (!source->clip) problems.push_back("its source has no clip to play");
}

void MotionSound::Start() {
  working_ = PassesDesignCheck(*this);
  if (working_) last_ = moving->transform.position();
}

void MotionSound::Update() {
  // A frame of no length is skipped, as it would divide by zero; last_ is kept, so the movement
  // counts in the next frame.
  if (!working_ || Time::deltaTime <= 0) return;
  Vector3 at = moving->transform.position();
  float speed = Vector3::Distance(at, last_) / Time::deltaTime;
  last_ = at;
  if (speed > minSpeed) {
    // A fast frame starts the wait afresh, so slow spells of 0.1 s with movement between them do
    // not add up to 0.2 s.
    still_ = 0;
    if (!source->isPlaying()) source->Play();
  } else if (source->isPlaying() && (still_ += Time::deltaTime) >= stillTime) {
    source->Stop();
  }
}
