#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"

class Interactable;

// An effect that lasts while the object is held: a tilt, particles and a loop sound.
class InteractableEventHandler : public Component {
 public:
  float rotationAngle = 0;
  Ref<ParticleSystem> grainPS;
  std::shared_ptr<AudioClip> soundToPlay;
  float initialAngle = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void StartEffect();
  void EndEffect();

  static void Fields(FieldList<InteractableEventHandler>& f);

 private:
  Ref<Interactable> subscribedTo_;
};
