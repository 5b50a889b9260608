#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"

// A running sound while something moves (a crane's motor): the source plays its clip while
// `moving` goes faster than `minSpeed`, and stops once it has been slower for `stillTime`.
class MotionSound : public Component {
 public:
  Ref<GameObject> moving;
  Ref<AudioSource> source;  // its clip loops
  float minSpeed = 0.5f;    // world units a second
  float stillTime = 0.2f;   // seconds of game time

  void Start() override;
  void Update() override;

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<MotionSound>& f);

 private:
  bool working_ = false;
  Vector3 last_;
  float still_ = 0;
};
