#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/routine/Routine.h"

class ContentCheck;

// One door out of a scene: a sliding door (an animator with "ATMDoorAnimation" and
// "ATMDoorCloseAnimation", tapped on either leaf) or a hinged door (an open and a closed picture,
// tapped on the closed one). A tap opens it with its sound and leaves for catalogue scene
// SceneNumber through the leave-scene sequence, 0.8 s later for a hinged door and 2.2 s + 0.8 s
// later for the sliding one. Back from the scene it leads to, the door is seen closing behind
// the child. It stays closed and inert while the content does not hold its scene. A tap region
// whose collider is switched off (a pop-up over it) takes no tap.
class DoorScript : public Component {
 public:
  Ref<GameObject> slidingDoor;       // carries the animator
  Ref<GameObject> slidingDoorLeft;   // its box collider is a tap region
  Ref<GameObject> slidingDoorRight;  // its box collider is a tap region
  Ref<GameObject> doorOpen;
  Ref<GameObject> doorClose;  // its box collider is the tap region
  int SceneNumber = 0;
  std::shared_ptr<AudioClip> slidingDoorSound;
  std::shared_ptr<AudioClip> doorSound;
  bool stop = false;  // busy: taps are ignored
  Vector3 location;   // world point of the last press, z = 0
  bool slidingDoorOpened = false;
  // Played as the door closes behind the child; without them the opening sounds play again.
  std::shared_ptr<AudioClip> slidingDoorCloseSound;
  std::shared_ptr<AudioClip> doorCloseSound;

  void Start() override;
  void Update() override;
  // A press at the pointer's position.
  void OnTouchBegin();

  static void Fields(FieldList<DoorScript>& f);
  // SceneNumber names a catalogue scene; one without a file yet is noted (the door stays closed).
  static void CheckContent(ContentCheck& check);

 private:
  void ReceiveReturn();
  bool Tapped(const Ref<GameObject>& region) const;
  void OpenSlidingDoor();
  void ShowClosed();
  void PlayEffect(const std::shared_ptr<AudioClip>& clip);
  Routine halt();
  Routine GoToNextScene();
  Routine Continue();
  Routine Continue1();
};
