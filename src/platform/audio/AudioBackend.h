#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

// Names one playing sound; every Start uses a new id, never reused in the process.
using VoiceId = uint64_t;

// The mixer the audio sources play through: the desktop backend's sound device, or the
// recorder that tests read (the default). Main thread only; a backend that mixes on another
// thread does its own locking.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` from its first sample on the new voice `voice`, at `volume` (0..1). A looping
  // voice repeats until stopped; another ends by itself after clip->length seconds. The backend
  // may keep `clip` for as long as the voice sounds. `source` is the playing object's path.
  virtual void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                     const std::string& source) = 0;
  // Silences the voice at once; a voice that already ended, or was never started, is ignored.
  virtual void Stop(VoiceId voice) = 0;
  // Changes the volume (0..1) of a sounding voice; ignored for a voice that ended.
  virtual void SetVolume(VoiceId voice, float volume) = 0;

  // The backend in use.
  static AudioBackend& Current();
  // Makes `backend` the one in use (nullptr: back to the recorder). Voices of the previous
  // backend are forgotten, so install before anything plays. ProcessState::ResetAll goes back
  // to the recorder.
  static void Install(std::unique_ptr<AudioBackend> backend);
};
