#pragma once
#include <SDL2/SDL_audio.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"

// The sound device, through SDL's own audio: every voice is mixed in the device's callback, so
// one-shots overlap without a limit. The device opens on a thread of its own, so the first frame
// never waits for it: voices started before it is open sound from when it is, and a voice whose
// clip is still being rendered starts once its samples are ready. Clips play at their own rate,
// resampled to the device's; the game's time scale does not reach the device, so sounds keep
// their pitch.
class DeviceAudioBackend : public AudioBackend {
 public:
  // Starts opening the default sound device. Without one the game runs silent, and the first
  // call after the attempt failed logs one line.
  static std::unique_ptr<DeviceAudioBackend> Open();
  ~DeviceAudioBackend() override;

  void Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
             const std::string& source) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

  // True while the voice sounds, or waits for the device or its samples to sound; a stopped voice
  // no longer counts, though its last milliseconds still fade out.
  bool IsSounding(VoiceId voice);
  // Sums the voices into `frames` interleaved stereo frames at the device's rate; the device's
  // callback calls it.
  void Mix(float* out, int frames);
  // Waits until the device is open or known to be missing; true when it is open.
  bool WaitUntilOpen();

 private:
  DeviceAudioBackend() = default;
  enum class Device { Opening, Open, Missing };
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in the clip's samples
    float volume = 1;
    bool loop = false;
    int fadeLeft = -1;  // device frames of the stop's fade still to sound; -1 while not stopped
  };
  void OpenDevice();
  // Logs the line of a missing device once, on the game's thread.
  void ReportMissing();
  static void Callback(void* self, Uint8* stream, int bytes);

  std::thread opener_;
  std::atomic<Device> device_{Device::Opening};
  std::string missingReason_;  // written by the opener before device_ turns Missing
  bool reported_ = false;
  SDL_AudioDeviceID id_ = 0;
  int rate_ = 44100;
  std::mutex mutex_;  // guards voices_ between the game and the device's callback
  std::vector<Voice> voices_;
};
