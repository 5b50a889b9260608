/*
 * Hands out prepared objects one at a time, a press on its collider giving the next in the list.
 * The objects stay undraggable from Start until HandOut frees them, either under the pointer and
 * straight into the item mover, or at instantiationPoint. When the list is used up an infinite
 * generator starts over, while a finite one lets go of its spare children. The objects themselves
 * are moved; none is copied.
 */
#include "props/ObjectGenerator.h"

#include "audio/SoundManager.h"
#include "interaction/Interactable.h"
#include "interaction/ItemMover.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "props/CameraController.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(ObjectGenerator);

void ObjectGenerator::Fields(FieldList<ObjectGenerator>& f) {
  f.Add("arrayOfObjectsHolding", &ObjectGenerator::arrayOfObjectsHolding)
      .Add("isObjectToHideAutoAtStart", &ObjectGenerator::isObjectToHideAutoAtStart)
      .Add("currentIndexToActive", &ObjectGenerator::currentIndexToActive)
      .Add("instantiationPoint", &ObjectGenerator::instantiationPoint)
      .Add("isGenerateInfinite", &ObjectGenerator::isGenerateInfinite)
      .Add("isObjectPickWhenClick", &ObjectGenerator::isObjectPickWhenClick)
      .Add("tappingSound", &ObjectGenerator::tappingSound);
}

void ObjectGenerator::CheckDesign(std::vector<std::string>& problems) const {
  if (!GetComponent<Collider2D>()) problems.push_back("it has no collider to be pressed on");
  if (isGenerateInfinite && arrayOfObjectsHolding.empty()) problems.push_back("an infinite generator holds nothing to hand out");
  for (size_t i = 0; i < arrayOfObjectsHolding.size(); ++i) {
    std::string entry = "arrayOfObjectsHolding[" + std::to_string(i) + "]";
    if (!arrayOfObjectsHolding[i]) problems.push_back(entry + " is not set");
    else if (!arrayOfObjectsHolding[i]->GetComponent<Interactable>())
      problems.push_back(entry + " '" + arrayOfObjectsHolding[i]->path() + "' carries no Interactable");
  }
  // Only an infinite generator that hands objects to the pointer can do without the point: HandOut
  // then places by the pointer, and ReleaseSpareChild is reached by finite generators alone.
  bool dropsAtPoint = !isObjectPickWhenClick || !isGenerateInfinite;
  if (dropsAtPoint && !instantiationPoint) problems.push_back("instantiationPoint is not set");
  if (isGenerateInfinite) return;
  const auto& children = transform().children();
  for (size_t i = 1; i < children.size(); ++i)
    if (!children[i]->gameObject()->GetComponent<Interactable>())
      problems.push_back("'" + children[i]->gameObject()->path() +
                         "' would be let go of once everything is handed out, but carries no Interactable");
}

void ObjectGenerator::Start() {
  working_ = PassesDesignCheck(*this);
  if (!working_) return;
  for (auto& held : arrayOfObjectsHolding) {
    held->GetComponent<Interactable>()->isAllowToDrag = false;
    if (isObjectToHideAutoAtStart) held->SetActive(false);
  }
}

void ObjectGenerator::OnMouseDown() {
  if (!working_) return;
  CameraController::stop = true;
  // A press while an item is already selected hands out nothing, but the camera flag stays raised
  // for it.
  if (ItemMover::selectedItem) return;
  if (tappingSound) SoundManager::instance->effectSource->PlayOneShot(tappingSound);
  const int count = static_cast<int>(arrayOfObjectsHolding.size());
  if (currentIndexToActive < count || isGenerateInfinite) {
    // With three objects the index runs 0, 1, 2; on the fourth press it is 3, and an infinite
    // generator goes back to 0 and brings the first object back from wherever it is. A negative
    // index also starts at 0.
    if (currentIndexToActive >= count || currentIndexToActive < 0) currentIndexToActive = 0;
    HandOut(arrayOfObjectsHolding[static_cast<size_t>(currentIndexToActive)].get());
    ++currentIndexToActive;
  } else {
    ReleaseSpareChild();
  }
}

void ObjectGenerator::HandOut(GameObject* object) {
  Camera* camera = Camera::main();
  if (isObjectPickWhenClick && !camera) return;
  auto item = object->GetComponent<Interactable>();
  object->transform.SetParent(nullptr);
  object->SetActive(true);
  item->isAllowToDrag = true;
  if (isObjectPickWhenClick) {
    Vector3 pointer = Input::mousePosition();
    Vector3 world = camera->ScreenToWorldPoint(pointer);
    object->transform.SetPosition({world.x, world.y, 0});
    // Passes the same press on to the mover, so the drag needs no second one; the object has to be
    // active, draggable and under the pointer by now.
    ItemMover::instance->OnTouchBegin(pointer);
  } else {
    object->transform.SetPosition(instantiationPoint->transform.position());
    item->InteractedWith();
  }
}

void ObjectGenerator::ReleaseSpareChild() {
  // Child 0 is not released, so with one child or none left a press gives no object.
  if (transform().childCount() < 2) return;
  GameObject* spare = transform().GetChild(1)->gameObject();
  auto item = spare->GetComponent<Interactable>();
  spare->SetActive(true);
  spare->transform.SetPosition(instantiationPoint->transform.position());
  item->isAllowToDrag = true;
  item->InteractedWith();
  // Taken again: the drop may have put the spare child elsewhere.
  if (transform().childCount() >= 2) transform().GetChild(1)->SetParent(nullptr);
}

void ObjectGenerator::OnMouseUp() {
  if (working_) CameraController::stop = false;
}
