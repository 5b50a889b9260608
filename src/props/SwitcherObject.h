#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"
#include "platform/routine/Routine.h"

// A switch on its own collider: each press turns a set of objects on or off (object mode), or
// starts and stops particle effects with a running sound (particle mode). A one-shot particle
// switch starts its effects on every press and silences its sound after the first effect's
// duration. `touchCount` is the state the scene state saver keeps: true, the next press switches
// on; false, it switches off.
class SwitcherObject : public Component {
 public:
  bool isParticleSystemBased = false;
  std::vector<Ref<GameObject>> arrayOfToTurnOn;
  std::vector<Ref<ParticleSystem>> arrayOfParticleSystems;
  bool isParticleLoopBased = true;
  std::shared_ptr<AudioClip> tappingSound;  // object mode: the click; particle mode: the running sound
  Ref<AudioSource> audioSourceObject;
  bool touchCount = true;

  void Start() override;
  // The press handler: the engine runs it for a press on the collider, the scene state saver to
  // re-apply a saved state. It raises the camera pause flag, which the release lowers.
  void OnMouseDown() override;
  void OnMouseUp() override;
  // Waits `timer` seconds of game time, then stops the switch's sound and clears its clip.
  Routine TurnOffSoundAfterTime(float timer);

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<SwitcherObject>& f);

 private:
  bool working_ = false;
};
