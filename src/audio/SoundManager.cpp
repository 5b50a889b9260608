#include "audio/SoundManager.h"

#include "platform/core/ProcessResets.h"

REGISTER_COMPONENT(SoundManager);

namespace {
const ProcessResets::Registration reset([] { SoundManager::instance = nullptr; });
}  // namespace

void SoundManager::PlayEffect(const std::shared_ptr<AudioClip>& x) {
  if (x) effectSource->PlayOneShot(x, 1.0f);
}

void SoundManager::PlayLoop(const std::shared_ptr<AudioClip>& x) {
  if (!x) return;
  loopSource->clip = x;
  loopSource->Play();
}

void SoundManager::StopLoop() {
  loopSource->Stop();
  loopSource->clip = nullptr;
}
