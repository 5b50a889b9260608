#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "statics/OpenGarageStatics.h"

// The garage opener, a button on the garage's wall: a press on its own collider takes the child
// on foot straight into the car park (ActiveteButton), unless someone sits in the car. The scene
// is saved first (when it has a saver), then the loading screen replaces it at once, with no fade.
// While someone sits in the car it stays shut and says so with `refusedSound`, so the button a child
// presses never seems dead. It can also switch the garage gate's tap region off and on, for
// controls and clips to call.
class OpenGarage : public Component, public OpenGarageStatics {
 public:
  Ref<GameObject> gate;  // with a box collider
  std::shared_ptr<AudioClip> refusedSound;

  void OnMouseDown() override { ActiveteButton(); }
  // Sets directEntry, saves and asks for the car park; nothing while someone sits in the car. A
  // car park the content lacks is refused by the loading screen, and directEntry is cleared again.
  void ActiveteButton();
  // Disables / enables the gate's box collider.
  void DeativateGarage();
  void ActivateGarage();

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<OpenGarage>& f);
};
