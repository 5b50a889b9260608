#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

// The sound device, through SDL2_mixer: every voice plays on a mixer channel of its own, so
// one-shots overlap; channels are added when all are busy. Clips are converted once to the
// device's format and kept while a voice or a loaded clip holds them. A stopped voice is gone at
// once but fades out over a few milliseconds, so it does not click. The game's time scale does
// not reach the device, so sounds keep their pitch.
class MixerAudioBackend : public AudioBackend {
 public:
  // Opens the default sound device with `channels` mixer channels; nullptr with one log line
  // when there is no device (the game then runs silent).
  static std::unique_ptr<MixerAudioBackend> Open(int channels = 32);
  ~MixerAudioBackend() override;

  void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
             const std::string& source) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

  // True while the voice is audible on its channel.
  bool IsSounding(VoiceId voice) const;
  int channelCount() const { return static_cast<int>(channelVoice_.size()); }

 private:
  MixerAudioBackend(int frequency, uint16_t format, int channels, int mixerChannels);
  struct Converted {
    std::shared_ptr<const AudioClip> clip;
    std::vector<uint8_t> bytes;  // device format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
  // A channel that is not sounding, adding channels when all are; -1 when none can be added.
  int FreeChannel();
  int ChannelOf(VoiceId voice) const;
  // Frees the conversions of clips that nothing else holds and no channel plays.
  void DropUnusedChunks();

  int frequency_;
  uint16_t format_;
  int deviceChannels_;
  std::vector<VoiceId> channelVoice_;  // the voice last started on each channel, 0 for none
  std::unordered_map<const AudioClip*, Converted> chunks_;
};
