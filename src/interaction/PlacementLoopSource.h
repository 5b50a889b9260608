#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

// The audio source that plays an object's or an area's looping placement sounds: it does not play
// by itself and repeats its clip.
inline Ref<AudioSource> AddPlacementLoopSource(GameObject* owner, float volume) {
  auto* source = owner->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->volume = volume;
  return source;
}
