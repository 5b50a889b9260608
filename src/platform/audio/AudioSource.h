#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = true;
  // Plays `clip` from its start (a clip already playing on this source restarts).
  void Play();
  void Stop();
  // Plays `oneShot` once at volume × volumeScale; one-shots overlap each other and the clip.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  bool isPlaying() const;
};
