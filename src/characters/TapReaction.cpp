/*
 * Answers a press with a sound and, where one is set up, an animation.
 */
#include "characters/TapReaction.h"

#include "audio/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(TapReaction);

void TapReaction::Fields(FieldList<TapReaction>& f) {
  f.Add("sound", &TapReaction::sound).Add("stateToPlay", &TapReaction::stateToPlay);
}

void TapReaction::OnMouseDown() {
  SoundManager::instance->PlayEffect(sound);
  // Without an animator or a state name, the tap is still heard.
  if (auto animator = GetComponent<Animator>(); animator && !stateToPlay.empty()) animator->Play(stateToPlay);
}
