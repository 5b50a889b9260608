#include "audio/SoundManager.h"


REGISTER_COMPONENT(SoundManager);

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
