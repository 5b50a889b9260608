#include "platform/backend/sdl/DeviceAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"

namespace {
constexpr int kStopFadeMs = 25;
constexpr int kRate = 44100;  // the synthesiser's rate: most clips need no resampling
constexpr int kFrames = 1024;  // about 23 ms a callback
}  // namespace

std::unique_ptr<DeviceAudioBackend> DeviceAudioBackend::Open() {
  std::unique_ptr<DeviceAudioBackend> backend(new DeviceAudioBackend);
  backend->opener_ = std::thread([b = backend.get()] { b->OpenDevice(); });
  return backend;
}

void DeviceAudioBackend::OpenDevice() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    missingReason_ = SDL_GetError();
    device_ = Device::Missing;
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kFrames;
  want.callback = &DeviceAudioBackend::Callback;
  want.userdata = this;
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id_ == 0) {
    missingReason_ = SDL_GetError();
    device_ = Device::Missing;
    return;
  }
  rate_ = have.freq;
  device_ = Device::Open;
  SDL_PauseAudioDevice(id_, 0);
}

DeviceAudioBackend::~DeviceAudioBackend() {
  if (opener_.joinable()) opener_.join();
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  // SDL's audio itself stays initialised, once for the process: quitting it waits for SDL's
  // device watcher, which looks only every tenth of a second, and so held up every exit.
}

bool DeviceAudioBackend::WaitUntilOpen() {
  if (opener_.joinable()) opener_.join();
  ReportMissing();
  return device_ == Device::Open;
}

void DeviceAudioBackend::ReportMissing() {
  if (reported_ || device_ != Device::Missing) return;
  reported_ = true;
  Debug::Log("No audio device, the game runs silent: " + missingReason_);
}

void DeviceAudioBackend::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                               const std::string&) {
  ReportMissing();
  if (!clip || clip->length <= 0 || device_ == Device::Missing) return;
  clip->RenderAhead();
  std::lock_guard lock(mutex_);
  voices_.push_back({voice, std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f), loop});
}

void DeviceAudioBackend::Stop(VoiceId voice) {
  ReportMissing();
  std::lock_guard lock(mutex_);
  // A sound cut off in the middle of its wave clicks (the music as a scene changes, above all);
  // a few milliseconds of fading out are not heard as a fade. A voice that has not sounded yet
  // has nothing to fade.
  const int fade = rate_ * kStopFadeMs / 1000;
  std::erase_if(voices_, [&](Voice& v) {
    if (v.id != voice || v.fadeLeft >= 0) return false;
    if (device_ != Device::Open || v.position == 0) return true;
    v.fadeLeft = fade;
    return false;
  });
}

void DeviceAudioBackend::SetVolume(VoiceId voice, float volume) {
  ReportMissing();
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice && v.fadeLeft < 0) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool DeviceAudioBackend::IsSounding(VoiceId voice) {
  ReportMissing();
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice && v.fadeLeft < 0; });
}

void DeviceAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<DeviceAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / (2 * sizeof(float)));
}

// Sums the voices into the stereo buffer, each read at its clip's rate with linear interpolation;
// a voice whose samples are not rendered yet waits where it is.
void DeviceAudioBackend::Mix(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (!v.clip->ready()) continue;
    const std::vector<int16_t>& samples = v.clip->Samples();
    const double size = static_cast<double>(samples.size());
    const double step = static_cast<double>(v.clip->sampleRate) / rate_;
    const float gain = v.volume / 32768.0f;
    const float fadeStep = 1.0f / static_cast<float>(rate_ * kStopFadeMs / 1000);
    for (int i = 0; i < frames && v.position < size && v.fadeLeft != 0; ++i) {
      const auto at = static_cast<size_t>(v.position);
      const float fraction = static_cast<float>(v.position - static_cast<double>(at));
      const float next = at + 1 < samples.size() ? samples[at + 1] : (v.loop ? samples[0] : 0);
      float s = (samples[at] + (next - samples[at]) * fraction) * gain;
      if (v.fadeLeft > 0) s *= static_cast<float>(v.fadeLeft--) * fadeStep;
      out[2 * i] += s;
      out[2 * i + 1] += s;
      v.position += step;
      if (v.loop && v.position >= size) v.position -= size;
    }
  }
  std::erase_if(voices_, [](const Voice& v) {
    return v.fadeLeft == 0 || (!v.loop && v.clip->ready() && v.position >= static_cast<double>(v.clip->Samples().size()));
  });
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
