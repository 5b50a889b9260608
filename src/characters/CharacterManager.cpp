/*
 * Decides where a character comes to rest when it is put down, and keeps its drawing depth, hands
 * and outfit in step. InteractedWith looks for a placing area close around the character, then
 * below it, with TryArea judging each collider; failing that it settles on the ground or
 * ResetMyCharacter takes it back. Settling on the ground redoes the depth of the characters nearby
 * as well. The hand areas gathered in Start are switched on here at each drop and off by the
 * character bar. Animation events reach the arm-sorting methods, which draw one arm in front of or
 * behind the rest of the body.
 */
#include "characters/CharacterManager.h"

#include <functional>
#include <string>

#include "characters/CharacterBarController.h"
#include "input/MainScript.h"
#include "interaction/ItemMover.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Debug.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/tween/Tween.h"

REGISTER_COMPONENT(CharacterManager);

void CharacterManager::Fields(FieldList<CharacterManager>& f) {
  f.Inherit<Interactable>()
      .Add("arrayOfDress", &CharacterManager::arrayOfDress)
      .Add("currentDressNumber", &CharacterManager::currentDressNumber)
      .Add("AutoGetParts", &CharacterManager::AutoGetParts)
      .Add("arrayOfHands", &CharacterManager::arrayOfHands);
}

REGISTER_ANIMATION_EVENT(CharacterManager, ChangeLeftHandSorting);
REGISTER_ANIMATION_EVENT(CharacterManager, ChangeRightHandSorting);
REGISTER_ANIMATION_EVENT(CharacterManager, ResetMyAnimatorEventValues);

namespace {
// Visits a parent before its children. With activeOnly an inactive object is skipped together with
// everything under it, even children that are themselves active.
void Walk(GameObject* object, bool activeOnly, const std::function<void(GameObject*)>& visit) {
  if (activeOnly && !object->activeSelf()) return;
  visit(object);
  for (Transform* child : object->transform.children()) Walk(child->gameObject(), activeOnly, visit);
}

// Looks at direct children only and returns the first with that name.
GameObject* ChildNamed(const GameObject* parent, const std::string& name) {
  for (Transform* child : parent->transform.children())
    if (child->gameObject()->name == name) return child->gameObject();
  return nullptr;
}

GameObject* Arm(const GameObject* root, const char* name) {
  GameObject* meshes = ChildNamed(root, "SpriteMeshes");
  return meshes ? ChildNamed(meshes, name) : nullptr;
}
}  // namespace

// Slot 0 is the left hand and slot 1 the right; a slot stays null when its arm is absent, inactive
// or childless. If several active arms share a name, the last one visited wins.
std::array<GameObject*, 2> CharacterManager::FindHandsByName(GameObject* root) {
  std::array<GameObject*, 2> hands{nullptr, nullptr};
  Walk(root, true, [&](GameObject* o) {
    int side = o->name == "LeftArm_3" ? 0 : o->name == "RightArm_3" ? 1 : -1;
    if (side >= 0 && o->transform.childCount() > 0) hands[side] = o->transform.GetChild(0)->gameObject();
  });
  return hands;
}

GameObject* CharacterManager::HoldingPoint(GameObject* hand) {
  return hand && hand->transform.childCount() > 0 ? hand->transform.GetChild(0)->gameObject() : nullptr;
}

void CharacterManager::Start() {
  StartUp();
  if (AutoGetParts) {
    arrayOfHands.resize(2);
    auto hands = FindHandsByName(gameObject());
    // A hand that was not found leaves the slot as the scene data filled it.
    for (size_t i = 0; i < 2; ++i)
      if (hands[i]) arrayOfHands[i] = hands[i];
  }
  arrayOfBodyParts.clear();
  for (PlacingObjectData* area : gameObject()->GetComponentsInChildren<PlacingObjectData>(false))
    arrayOfBodyParts.push_back(area);
  GetActiveDressNumber();
}

// The searches run from near to far, and the first area that accepts the character ends them.
// Ground is only noted along the way, so an area wins over ground wherever both are found.
void CharacterManager::InteractedWith() {
  bool handsMissing = arrayOfHands.size() != 2;
  for (auto& hand : arrayOfHands) {
    // The bar switches the hands off for a character standing in it, so each drop switches them on
    // again.
    if (hand) hand->SetActive(true);
    else handsMissing = true;
  }
  if (handsMissing) Debug::Log("Character '" + gameObject()->path() + "' has not two hand areas");
  if (auto own = GetComponent<PlacingObjectData>()) own->SetEnabled(true);

  if (!isAllowToChangeAnimation) {
    DetectNearestGround(true);
    return;
  }
  Vector3 here = transform().position();
  bool groundSeen = false;
  for (Collider2D* c : Physics2D::OverlapCircleAll({here.x, here.y}, 0.15f))
    if (TryArea(c, Search::Around, groundSeen)) return;
  // Ground within the circle means the character already stands on it, so it settles where it is,
  // without a fall.
  if (groundSeen) {
    SettleOnGround();
    return;
  }
  bool groundBelow = false;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll({here.x, here.y}, {0, -1})) {
    if (TryArea(hit.collider, Search::Below, groundBelow)) return;
    // TryArea notes ground only for objects without a placing area. This line also counts a ground
    // object whose own area has just turned the character down.
    if (hit.collider->gameObject()->CompareTag("Ground")) groundBelow = true;
  }
  if (groundBelow) DetectNearestGround(false);
  else ResetMyCharacter();
}

// Returns true only when the character has been settled in the area. groundSeen is set but never
// cleared, so one flag can be passed along a whole loop of colliders.
bool CharacterManager::TryArea(Collider2D* collider, Search search, bool& groundSeen) {
  GameObject* hitObject = collider->gameObject();
  auto area = hitObject->GetComponent<PlacingObjectData>();
  if (!area) {
    if (hitObject->CompareTag("Ground")) groundSeen = true;
    return false;
  }
  for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
    // Only areas listed in arrayOfAreasToCollideWith accept this character; another area in the
    // same place is passed over.
    if (arrayOfAreasToCollideWith[i].get() != collider) continue;
    Debug::Log(search == Search::Around ? "Object is dragged inside an area"
                                        : "We raycasted and get an area with points or nor..");
    // An area without points takes the character where it was dropped. When it was found by the
    // ray below, the character also drops to the area's y, at the x it had before the change of
    // parent.
    if (area->arrayOfPoints.empty()) {
      float x = transform().position().x;
      transform().SetParent(&area->transform());
      transform().SetLocalScale(originalScale);
      ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), "Default");
      if (search == Search::Below) Tween::Move(gameObject(), {x, hitObject->transform.position().y, 0}, 0.5f);
      lastInteractedWithObject = area->gameObject();
      return true;
    }
    int p = FindNearestAvailableChildPointInArea(static_cast<int>(i));
    // -1 means that no point is available. If no later entry of the list fits, the method returns
    // false and the caller goes on to the next collider.
    if (p == -1) continue;
    PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType, area->myAudioSource);
    SettleOnPoint(*area, *area->arrayOfPoints[static_cast<size_t>(p)]);
    if (area->clipToPlay)
      if (auto animator = GetComponent<Animator>()) animator->Play(area->clipToPlay->stateName);
    lastInteractedWithObject = area->gameObject();
    return true;
  }
  return false;
}

void CharacterManager::DetectNearestGround(bool onGround) {
  Vector3 here = transform().position();
  if (onGround)
    for (Collider2D* c : Physics2D::OverlapCircleAll({here.x, here.y}, 0.1f))
      if (c->gameObject()->CompareTag("Ground")) {
        SettleOnGround();
        return;
      }
  GameObject* nearest = nullptr;
  // Distances run to the ground object's origin, not to where the ray hits it, and an origin 100
  // or more units away is ignored. Of grounds 3 and 7 units away the one at 3 is chosen; with none
  // the character stays where it is.
  float best = 100;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll({here.x, here.y}, {0, -1})) {
    GameObject* ground = hit.collider->gameObject();
    if (!ground->CompareTag("Ground")) continue;
    float d = Vector3::Distance(ground->transform.position(), here);
    if (d < best) {
      best = d;
      nearest = ground;
    }
  }
  if (!nearest) return;
  // Depth is worked out from the character's height, so settling waits for the fall to end; done
  // at once it would use the height of the drop.
  Tween::MoveY(gameObject(), nearest->transform.position().y, 0.5f).OnComplete(this, [this] { SettleOnGround(); });
}

void CharacterManager::SettleOnGround() {
  PlayARandomPlaceOrItemSound({}, false, nullptr);
  ChangeMySortingOrderAccordingToWorld();
}

// Orders every character found nearby, not just this one, so that neighbours at the same depth do
// not share an order. The colliders are searched within 0.4, but a character whose origin is more
// than 1 unit away is left alone.
void CharacterManager::ChangeMySortingOrderAccordingToWorld() {
  ItemMover::instance->ChangeMyScaleAccordingToWorld(gameObject());
  Vector3 here = transform().position();
  int k = 0;
  for (Collider2D* c : Physics2D::OverlapCircleAll({here.x, here.y}, 0.4f, LayerMask::GetMask({"InteractableObject"}))) {
    auto other = c->gameObject()->GetComponent<CharacterManager>();
    if (!other || Vector3::Distance(other->transform().position(), here) > 1.0f) continue;
    int d = WorldDepth(MainScript::maxHeightFromCenter, other->transform().position().y);
    // Depths lie 40 apart and the running count adds 10, so counts 0 to 3 stay within their own
    // depth. Two characters at depth 3 get 120 and 130.
    other->ChangeMySortingOrderAccordingToPlace(d * 40 + k * 10, "Default");
    ++k;
  }
}

void CharacterManager::ResetMyCharacter() {
  Debug::Log("Resetting the Character Position.");
  transform().SetRotation(originalRotation);
  CharacterBarController* bar = CharacterBarController::instance.get();
  Camera* camera = Camera::main();
  // The bar lies below the view, so a previous position at or under the bottom edge means the
  // character came from there. This takes the camera to be at y 0: with orthographicSize 5, a
  // previous y of -5.6 counts as the bar and -4 as the scene.
  bool fromBar = camera && previousPosition.y <= -camera->orthographicSize;
  if (fromBar && bar && !bar->arrayOfStandingPoints.empty()) {
    int i = bar->FindTheNearestChild_WithoutParent(gameObject());
    transform().SetParent(&bar->arrayOfStandingPoints[static_cast<size_t>(i)]->transform);
    transform().SetLocalPosition(Vector3::zero());
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Character_Layer");
    // The bar's scale; a character put back in the scene keeps the scale its drop gave it.
    float f = bar->CharacterScalingUpFactor;
    transform().SetLocalScale({f, f, 1});
    return;
  }
  transform().SetParent(nullptr);
  transform().SetPosition(previousPosition);
  // Dropping again at the old position can fail too and lead back here. The nested call finds the
  // flag set, only restores the position and clears the flag, so there is at most one retry.
  if (!stopRecursion) {
    stopRecursion = true;
    InteractedWith();
  }
  stopRecursion = false;
}

// With several outfits active the last index wins; with none active the number keeps its value.
void CharacterManager::GetActiveDressNumber() {
  for (size_t i = 0; i < arrayOfDress.size(); ++i)
    if (arrayOfDress[i] && arrayOfDress[i]->activeSelf()) currentDressNumber = static_cast<int>(i);
}

void CharacterManager::ChangeMyDressTo(int index) {
  // The index is tested before anything is switched off, so a bad one leaves the present outfit
  // on.
  if (index < 0 || static_cast<size_t>(index) >= arrayOfDress.size() || !arrayOfDress[static_cast<size_t>(index)]) {
    Debug::Log("Character '" + gameObject()->path() + "' has no outfit " + std::to_string(index));
    return;
  }
  for (auto& dress : arrayOfDress)
    if (dress) dress->SetActive(false);
  arrayOfDress[static_cast<size_t>(index)]->SetActive(true);
}

void CharacterManager::ChangeLeftHandSorting(int orderNumber) { ChangeArmSorting("LeftArm_2", orderNumber); }

void CharacterManager::ChangeRightHandSorting(int orderNumber) { ChangeArmSorting("RightArm_2", orderNumber); }

void CharacterManager::ChangeArmSorting(const char* arm, int orderNumber) {
  // After one change, further events do nothing until the flag is cleared. The new order is taken
  // from the body's highest or lowest, so repeated events would otherwise push the arm further out
  // each time.
  if (stopAnimationEvent) return;
  stopAnimationEvent = true;
  // 1 puts the arm in front and any other number behind: with orders from 3 to 12 it gets 13 or 2.
  int order = orderNumber == 1 ? GetHighestSortingOrder() + 1 : GetLowesetSortingOrder() - 1;
  GameObject* piece = Arm(gameObject(), arm);
  auto mesh = piece ? piece->GetComponent<SkinnedSpriteMesh>() : nullptr;
  if (!mesh) {
    Debug::Log("Character '" + gameObject()->path() + "' has no skinned mesh SpriteMeshes/" + arm);
    return;
  }
  mesh->sortingOrder = order;
}

void CharacterManager::CheckContent(ContentCheck& check) {
  for (const CharacterManager* component : check.Components<CharacterManager>()) {
    const CharacterManager& c = *component;
    GameObject& o = *c.gameObject();
    if (!o.CompareTag("Character")) check.Fault(o, "a character is tagged \"Character\", not \"" + o.tag + "\"");
    if (!o.GetComponent<Collider2D>()) check.Fault(o, "a character has a collider on its own object");
    if (!o.GetComponent<Animator>()) check.Fault(o, "a character has an animator on its own object");
    for (const char* arm : {"LeftArm_2", "RightArm_2"}) {
      GameObject* piece = Arm(&o, arm);
      if (!piece || !piece->GetComponent<SkinnedSpriteMesh>())
        check.Fault(o, std::string("no skinned mesh SpriteMeshes/") + arm + " for the arm-depth events");
    }
    std::array<GameObject*, 2> hands{nullptr, nullptr};
    // Start has not run on checked content, so the hands are looked up by name here just as Start
    // would do it.
    if (c.AutoGetParts) {
      hands = FindHandsByName(&o);
    } else if (c.arrayOfHands.size() == 2) {
      hands = {c.arrayOfHands[0].get(), c.arrayOfHands[1].get()};
    } else {
      check.Fault(o, "arrayOfHands lists " + std::to_string(c.arrayOfHands.size()) + " hands, not 2");
    }
    const char* side[2] = {"left", "right"};
    for (int i = 0; i < 2; ++i) {
      if (!hands[i]) {
        check.Fault(o, std::string("no ") + side[i] + " hand area" +
                           (c.AutoGetParts ? std::string(": no active \"") + (i ? "RightArm_3" : "LeftArm_3") +
                                                 "\" with a first child"
                                           : ""));
      } else if (!HoldingPoint(hands[i]) || !hands[i]->GetComponent<PlacingObjectData>()) {
        check.Fault(*hands[i], std::string("the ") + side[i] +
                                   " hand area is a placing area whose first child is the holding point");
      }
    }
    int active = 0;
    for (size_t i = 0; i < c.arrayOfDress.size(); ++i) {
      if (!c.arrayOfDress[i]) check.Fault(o, "arrayOfDress[" + std::to_string(i) + "] is empty");
      else if (c.arrayOfDress[i]->activeSelf()) ++active;
    }
    // GetActiveDressNumber reads the current outfit from which one is active, so exactly one must
    // be.
    if (active != 1) check.Fault(o, std::to_string(active) + " outfits of arrayOfDress are active, not 1");
  }
}
