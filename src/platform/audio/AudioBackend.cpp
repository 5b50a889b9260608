#include "platform/audio/AudioBackend.h"

#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/ProcessResets.h"

namespace {
std::unique_ptr<AudioBackend>& Installed() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudioBackend>();
  return backend;
}
ProcessResets::Registration resetBackend([] { AudioBackend::Install(nullptr); });
}  // namespace

AudioBackend& AudioBackend::Current() { return *Installed(); }

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
  Installed() = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}
