#pragma once
#include "platform/core/Component.h"

// A simple emitter of small sprites, deterministic under a fixed time step.
class ParticleSystem : public Component {
 public:
  float duration = 1;
  bool loop = true;
  bool playOnAwake = false;
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }

 protected:
  bool playing_ = false;
};
