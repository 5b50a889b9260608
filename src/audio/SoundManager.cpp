/*
 * Plays clips through two audio sources: effects go out as one-shots on effectSource, while
 * loopSource carries a single clip that PlayLoop swaps and StopLoop clears.
 */
#include "audio/SoundManager.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/UiActions.h"

REGISTER_COMPONENT(SoundManager);
REGISTER_UI_ACTION(SoundManager, PlayButtonClick);

void SoundManager::Fields(FieldList<SoundManager>& f) {
  f.Add("effectSource", &SoundManager::effectSource)
      .Add("loopSource", &SoundManager::loopSource)
      .Add("buttonClick", &SoundManager::buttonClick)
      .Add("hitPSEffect", &SoundManager::hitPSEffect)
      .Add("LetsPlay", &SoundManager::LetsPlay)
      .Add("LetsGetCreative", &SoundManager::LetsGetCreative)
      .Add("arrayOfCheerUps", &SoundManager::arrayOfCheerUps);
}

void SoundManager::PlayEffect(const std::shared_ptr<AudioClip>& x) {
  if (x) effectSource->PlayOneShot(x, 1.0f);
}

// A null clip returns before loopSource is touched, so a loop already playing carries on; ending
// it takes StopLoop.
void SoundManager::PlayLoop(const std::shared_ptr<AudioClip>& x) {
  if (!x) return;
  loopSource->clip = x;
  loopSource->Play();
}

void SoundManager::StopLoop() {
  loopSource->Stop();
  loopSource->clip = nullptr;
}
