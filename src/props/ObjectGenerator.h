#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// Hands out a new draggable object on each press of its own collider: the next held object,
// dropped at `instantiationPoint` or put straight into the finger through the item mover. An
// infinite generator starts again at the first object, wherever it is; a finite one, once all
// are out, lets go of its spare children one by one. `currentIndexToActive` is the state the
// scene state saver keeps: the index of the next object to hand out.
class ObjectGenerator : public Component {
 public:
  std::vector<Ref<GameObject>> arrayOfObjectsHolding;
  bool isObjectToHideAutoAtStart = false;
  int currentIndexToActive = 0;
  Ref<GameObject> instantiationPoint;
  bool isGenerateInfinite = true;
  bool isObjectPickWhenClick = false;
  std::shared_ptr<AudioClip> tappingSound;

  void Start() override;
  // Raises the camera pause flag, which the release lowers; hands nothing out while the item
  // mover carries something.
  void OnMouseDown() override;
  void OnMouseUp() override;

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<ObjectGenerator>& f);

 private:
  void HandOut(GameObject* object);
  void ReleaseSpareChild();

  bool working_ = false;
};
