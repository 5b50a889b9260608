#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneInstance.h"
#include "platform/reflect/Fields.h"

// The scene's shared sound player: one-shot effects that overlap, and one loop at a time.
class SoundManager : public Component {
 public:
  static inline SceneInstance<SoundManager> instance;

  Ref<AudioSource> effectSource;
  Ref<AudioSource> loopSource;
  std::shared_ptr<AudioClip> buttonClick;
  std::shared_ptr<AudioClip> hitPSEffect;
  std::shared_ptr<AudioClip> LetsPlay;
  std::shared_ptr<AudioClip> LetsGetCreative;
  std::vector<std::shared_ptr<AudioClip>> arrayOfCheerUps;

  void Awake() override { instance.Set(this); }
  // Plays `x` once at full volume, over any effect still sounding. No clip: nothing.
  void PlayEffect(const std::shared_ptr<AudioClip>& x);
  // Makes `x` the loop and plays it from its start; the loop that was playing stops.
  void PlayLoop(const std::shared_ptr<AudioClip>& x);
  void StopLoop();
  // buttonClick as an effect: bound by scene data to buttons whose own operation makes no sound.
  void PlayButtonClick() { PlayEffect(buttonClick); }

  static void Fields(FieldList<SoundManager>& f);
};
