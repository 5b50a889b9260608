#pragma once
#include <map>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioLog.h"

// The headless mixer: plays nothing and writes every start, stop and volume change of a sounding
// voice to the AudioLog.
class RecordingAudioBackend : public AudioBackend {
 public:
  void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
             const std::string& source) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

 private:
  struct Voice {
    AudioLog::Entry started;
    double end;  // Time::unscaledTime at which a non-looping voice has ended by itself
  };
  // Drops the voices that ended by themselves; they are not stopped again.
  void Forget();
  std::map<VoiceId, Voice> voices_;
};
