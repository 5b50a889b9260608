#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// Plays clips through the installed AudioBackend. Sounds run in real (unscaled) time: pausing
// the game with Time::timeScale = 0 does not hold them, so a clip still ends after its length.
// Disabling or destroying the source stops everything it plays.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;  // read by Play
  float volume = 1;   // 0..1; a change reaches the sounding clip and one-shots on the next Update
  bool playOnAwake = true;  // plays `clip` when the source is enabled for the first time
  // Plays `clip` from its start (a clip already playing on this source restarts). Without a
  // clip it only stops the current one; on a disabled source it does nothing and logs a line.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Plays `oneShot` once at volume × volumeScale; one-shots overlap each other and the clip.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  // True from Play until the clip has sounded for its length, or until Stop; a looping clip
  // plays until stopped. One-shots do not count.
  bool isPlaying() const;

  static void Fields(FieldList<AudioSource>& f);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Voice {
    VoiceId id = 0;
    double end = 0;  // Time::unscaledTime at which it has ended by itself
    float volumeScale = 1;
  };
  bool Sounding(const Voice& voice) const;
  bool CanPlay(const char* operation);
  Voice StartVoice(const std::shared_ptr<AudioClip>& sound, float volumeScale, bool looping);
  float VolumeOf(const Voice& voice) const;
  // Passes a changed `volume` on to the sounding voices.
  void SyncVolume();

  Voice clipVoice_;
  std::vector<Voice> oneShots_;  // may hold ended ones until the next PlayOneShot or Update
  float sentVolume_ = 1;         // the volume the sounding voices were given
  bool enabledBefore_ = false;
};
