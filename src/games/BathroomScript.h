#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"
#include "platform/routine/Routine.h"

class Animator;

// The bathroom's water. The shower knob and the bath tap each turn their own water on and off;
// the tub fills while water runs ("WaterAnimation" on the water's animator) and holds its water
// once all of it is off. Then knob and tap rest until the plug has been pulled (the tub drains
// in 2 s, "WaterReverseAnimation") and pushed back. Turning a water on locks every press for
// 2.8 s (0.8 s before the tub starts filling, 2 s more); draining locks them for its 2 s. The
// sound service plays one loop: the water turned on last, the other water's when one of two is
// turned off, the drain while it drains. Nothing is saved: every visit starts empty, plug in.
//
// Press by press (read from the pointer each frame; a press inside an object's box collider):
//   locked (stop)                               nothing
//   knob or tap, tub not full, plug in          its water on, or off (full once none runs)
//   plug in, tub full, water in "WaterAnimation" the plug rises 0.25 units in 0.5 s, then it drains
//   plug out (drained)                          the plug sinks back in 0.5 s: empty again
//   the plug while it is moving                 nothing
class BathroomScript : public Component {
 public:
  Ref<GameObject> showerKnob;  // with a BoxCollider2D; without it neither knob nor tap responds
  Ref<GameObject> waterTap;    // with a BoxCollider2D
  Ref<GameObject> water;       // with an Animator holding "WaterAnimation" and "WaterReverseAnimation"
  Ref<GameObject> drain;       // the plug, with a BoxCollider2D; without it the tub never drains
  Ref<ParticleSystem> showerPS;
  Ref<ParticleSystem> tapWaterPS;
  std::shared_ptr<AudioClip> knobSound;
  std::shared_ptr<AudioClip> showerSound;
  std::shared_ptr<AudioClip> tapWaterSound;
  std::shared_ptr<AudioClip> drainSound;
  std::shared_ptr<AudioClip> drainCapSound;
  // The pieces that turn a quarter turn while their water runs (the knob's lever, the tap's
  // handle); either may be absent.
  Ref<GameObject> showerHandle;
  Ref<GameObject> tapHandle;

  bool showerOn = false;
  bool waterOn = false;
  bool waterFull = false;  // water was run and all of it turned off: the tub holds water
  bool drainClosed = true;
  bool stop = false;  // presses are locked
  Vector3 location;   // the last press, in world units, z 0

  void Start() override;
  void Update() override;

  // Shower on: 0.8 s, then the tub fills and the lock's last 2 s begin.
  Routine halt();
  // The same for the tap.
  Routine halt2();
  // The end of a turn-on lock, 2 s on.
  Routine halt1();
  // The end of draining, 2 s after the plug is out.
  Routine wait();

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<BathroomScript>& f);

 private:
  void Press();
  void TurnOn(ParticleSystem& effect, const std::shared_ptr<AudioClip>& sound, const Ref<GameObject>& handle,
              Routine turningOn);
  // Stops a water; the other one's sound comes back if it still runs, else the tub is full.
  void TurnOff(bool& on, ParticleSystem& effect, const Ref<GameObject>& handle, bool otherRuns,
               const std::shared_ptr<AudioClip>& otherSound);
  void MovePlug();
  bool Inside(const Ref<GameObject>& object) const;
  Animator& WaterAnimator() const;

  bool working_ = false;
};
