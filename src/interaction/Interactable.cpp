/*
 * Resolves a drop by searching a circle around the object and then, if isCheckDownwards is set, a
 * ray straight down, handing each collider to TryArea. An allowed area with points leads through
 * FindNearestAvailableChildPointInArea to RestOnPoint, one without points to
 * RestInAreaWithoutPoints; failing both, the object settles on ground or goes back through
 * ResetMe. Settling and resetting both rest on what Awake and StartUp recorded, and each depth
 * change ends in MoveDepth, which shifts all the renderers as one block.
 */
#include "interaction/Interactable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/SoundManager.h"
#include "input/MainScript.h"
#include "interaction/ItemMover.h"
#include "interaction/PlacementLoopSource.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

REGISTER_COMPONENT(Interactable);

void Interactable::Fields(FieldList<Interactable>& f) {
  f.Add("arrayOfAreasToCollideWith", &Interactable::arrayOfAreasToCollideWith)
      .Add("isAllowToDrag", &Interactable::isAllowToDrag)
      .Add("isCheckDownwards", &Interactable::isCheckDownwards)
      .Add("isAllowToChangeAnimation", &Interactable::isAllowToChangeAnimation)
      .Add("animationToTrigger", &Interactable::animationToTrigger)
      .Add("tappingSound", &Interactable::tappingSound)
      .Add("arrayOfObjectPlacedSounds", &Interactable::arrayOfObjectPlacedSounds)
      .Add("isLoopType", &Interactable::isLoopType)
      .Add("ClipVolume", &Interactable::ClipVolume);
}

void Interactable::Awake() {
  // Scale and position are local, so they hold only under the parent that StartUp records as
  // initParent; ResetMe puts that parent back before it applies them.
  originalScale = transform().localScale();
  originalPosition = transform().localPosition();
  gameObject()->layer = LayerMask::NameToLayer("InteractableObject");
}

void Interactable::Start() { StartUp(); }

void Interactable::StartUp() {
  initParent = gameObject()->parent();
  originalRotation = transform().localRotation();
  initAllowToDrag = isAllowToDrag;
  // The lowest order is the one to record, because ResetMe hands it back to an operation that
  // places the lowest renderer.
  initSortingOrder = GetLowesetSortingOrder();
  auto sprites = gameObject()->GetComponentsInChildren<SpriteRenderer>(false);
  if (!sprites.empty()) {
    // The width of the first sprite, or of the first mesh if there is no sprite, sets the reach of
    // the drop search: InteractedWith uses a quarter of it as radius, so a width of 2 searches 0.5
    // around. With neither, the default stays.
    boundsArea = sprites.front()->bounds().size().x;
  } else {
    auto meshes = gameObject()->GetComponentsInChildren<SkinnedSpriteMesh>(true);
    if (!meshes.empty()) boundsArea = meshes.front()->bounds().size().x;
  }
  if (isLoopType) {
    myAudioSource = AddPlacementLoopSource(gameObject(), ClipVolume);
  }
}

// Areas take precedence over ground: groundSeen is read only after all the colliders of a search
// have been tried, so ground found first does not hide an area found later.
void Interactable::InteractedWith() {
  Vector3 world = transform().position();
  Vector2 p{world.x, world.y};
  bool groundSeen = false;
  for (Collider2D* c : Physics2D::OverlapCircleAll(p, boundsArea * 0.25f))
    if (TryArea(c, Variant::Around, groundSeen, "Object is dragged inside an area")) return;
  if (groundSeen) {
    ChangeMySortingOrderAccordingToWorld();
    return;
  }
  if (!isCheckDownwards) {
    // Without the look downwards no area below is tried; the object drops to the nearest ground,
    // or stays where it is if there is none.
    DetectNearestGround(false);
    return;
  }
  groundSeen = false;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(p, {0, -1}))
    if (TryArea(hit.collider, Variant::Below, groundSeen, "We raycasted and get an area with points or nor..")) return;
  if (groundSeen) DetectNearestGround(false);
  else ResetMe();
}

bool Interactable::TryArea(Collider2D* collider, Variant variant, bool& groundSeen, const char* logLine) {
  auto area = collider->gameObject()->GetComponent<PlacingObjectData>();
  // A disabled area counts as no area, so its object can still serve as ground. An enabled area
  // that is not in the allowed list is passed over and does not count as ground, whatever its tag.
  if (!area || !area->enabled()) {
    if (collider->gameObject()->CompareTag("Ground")) groundSeen = true;
    return false;
  }
  for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
    if (arrayOfAreasToCollideWith[i].get() != collider) continue;
    Debug::Log(logLine);
    if (area->arrayOfPoints.empty()) {
      RestInAreaWithoutPoints(*area, variant, collider);
      return true;
    }
    int k = FindNearestAvailableChildPointInArea(static_cast<int>(i));
    // Every point is taken: the search goes on, and the drop may still end in another area or on
    // the ground.
    if (k == -1) continue;
    RestOnPoint(*area, k, variant);
    return true;
  }
  return false;
}

TweenHandle Interactable::SettleOnPoint(PlacingObjectData& area, GameObject& point) {
  // Parented before the slide starts, so the point counts as occupied at once and a second object
  // cannot choose it meanwhile. The scale follows because it is relative to the new parent.
  transform().SetParent(&point.transform);
  transform().SetLocalScale(originalScale);
  ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
  return Tween::Move(gameObject(), point.transform.position(), 0.25f);
}

void Interactable::RestOnPoint(PlacingObjectData& area, int k, Variant variant) {
  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  GameObject* point = area.arrayOfPoints[static_cast<size_t>(k)].get();
  transform().SetLocalRotation(originalRotation);
  Ref<GameObject> pointRef(point);
  PlacingObjectData* placedOn = &area;
  // Bound to the area, which the completion calls, and not to this object.
  SettleOnPoint(area, *point).OnComplete(placedOn, [placedOn, pointRef] {
    placedOn->PlayObjectPlacedEvent(pointRef.get());
  });
  // The object shrinks to nothing where it was dropped, then ResetMe restores its full scale at
  // the starting place.
  auto shrinkAndReset = [&] { Tween::Scale(gameObject(), 0.0f, 0.25f).OnComplete(this, [this] { ResetMe(); }); };
  if (variant == Variant::Around) {
    // Around, a resetting area ends here: no animation is started and lastInteractedWithObject
    // keeps its earlier value. The variant below goes on to both.
    if (area.isTouchedObjectReset) {
      shrinkAndReset();
      return;
    }
    if (area.clipToPlay) {
      PlayOwnAnimation(area.clipToPlay->stateName);
    } else if (animationToTrigger) {
      // The slide is halted and the object put straight onto the point, whose child it already is,
      // so local zero is the point itself. The animation then plays on the area's animator, not on
      // this object's, and an area that is itself interactable is barred from changing its
      // animation.
      Tween::Pause(gameObject());
      transform().SetLocalPosition(Vector3::zero());
      if (auto animator = area.GetComponent<Animator>()) animator->Play(animationToTrigger->stateName);
      if (auto owner = area.GetComponent<Interactable>()) owner->isAllowToChangeAnimation = false;
    }
  } else {
    if (area.isTouchedObjectReset) shrinkAndReset();
    if (area.clipToPlay) PlayOwnAnimation(area.clipToPlay->stateName);
  }
  lastInteractedWithObject = area.gameObject();
}

void Interactable::RestInAreaWithoutPoints(PlacingObjectData& area, Variant variant, Collider2D* hit) {
  float dropX = transform().position().x;
  transform().SetParent(&area.transform());
  transform().SetLocalScale(originalScale);
  if (variant == Variant::Around) {
    ChangeMySortingOrderAccordingToWorld();
  } else {
    // Falls straight down: x stays that of the drop, and the height is that of the collider's
    // object, not the spot where the ray struck.
    Vector3 target(dropX, hit->transform().position().y, 0);
    // Depth follows height, so it is worked out on landing, when y is final.
    Tween::Move(gameObject(), target, 0.5f).OnComplete(this, [this] { ChangeMySortingOrderAccordingToWorld(); });
  }
  if (animationToTrigger) PlayOwnAnimation(animationToTrigger->stateName);
  lastInteractedWithObject = area.gameObject();
}

void Interactable::PlayOwnAnimation(const std::string& state) {
  if (auto animator = GetComponent<Animator>()) animator->Play(state);
}

// With onGround set, ground within 0.1 is accepted as it is, and only the depth is refreshed.
// Otherwise the ray below picks the ground whose object position is nearest.
void Interactable::DetectNearestGround(bool onGround) {
  Vector3 world = transform().position();
  if (onGround) {
    for (Collider2D* c : Physics2D::OverlapCircleAll({world.x, world.y}, 0.1f))
      if (c->gameObject()->CompareTag("Ground")) {
        ChangeMySortingOrderAccordingToWorld();
        return;
      }
  }
  GameObject* nearest = nullptr;
  // Also the limit: ground whose position is 100 units away or more is ignored, and with no
  // candidate the object stays put, its depth unchanged.
  float best = 100;
  for (const RaycastHit2D& hit : Physics2D::RaycastAll({world.x, world.y}, {0, -1})) {
    GameObject* ground = hit.collider->gameObject();
    if (!ground->CompareTag("Ground")) continue;
    float d = Vector3::Distance(ground->transform.position(), world);
    if (d < best) {
      best = d;
      nearest = ground;
    }
  }
  if (!nearest) return;
  Tween::MoveY(gameObject(), nearest->transform.position().y, 0.5f).OnComplete(this, [this] {
    ChangeMySortingOrderAccordingToWorld();
  });
}

void Interactable::ResetMe() {
  // The parent comes first, since the local scale and position that follow are relative to it; no
  // recorded parent means the scene root.
  transform().SetParent(initParent ? &initParent->transform : nullptr);
  transform().SetLocalScale(originalScale);
  transform().SetLocalPosition(originalPosition);
  transform().SetRotation(originalRotation);
  isAllowToDrag = initAllowToDrag;
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
}

// Does nothing without a source, which StartUp adds for a loop type. With one, the list must hold
// at least one clip, as at() throws on an empty list.
void Interactable::PlayLoopSound() {
  if (!myAudioSource) return;
  myAudioSource->clip = arrayOfObjectPlacedSounds.at(
      static_cast<size_t>(Random::Range(0, static_cast<int>(arrayOfObjectPlacedSounds.size()))));
  myAudioSource->Play();
}

void Interactable::StopLoopSound() {
  if (!myAudioSource) return;
  myAudioSource->Stop();
  myAudioSource->clip = nullptr;
}

namespace {
template <class Pick>
int ExtremeOrder(const GameObject* object, Pick better) {
  auto sprites = object->GetComponentsInChildren<SpriteRenderer>(true);
  auto meshes = object->GetComponentsInChildren<SkinnedSpriteMesh>(true);
  // Starts from a real renderer's order, not from 0: orders 5 and 8 must give 5 as the lowest. An
  // object with no renderer gives 0.
  int value = !sprites.empty() ? sprites.front()->sortingOrder : !meshes.empty() ? meshes.front()->sortingOrder : 0;
  for (auto* r : sprites)
    if (better(r->sortingOrder, value)) value = r->sortingOrder;
  for (auto* r : meshes)
    if (better(r->sortingOrder, value)) value = r->sortingOrder;
  return value;
}
}  // namespace

int Interactable::GetLowesetSortingOrder() const {
  return ExtremeOrder(gameObject(), [](int a, int b) { return a < b; });
}

int Interactable::GetHighestSortingOrder() const {
  return ExtremeOrder(gameObject(), [](int a, int b) { return a > b; });
}

void Interactable::ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer) {
  MoveDepth(l, &sortingOrderLayer);
}

void Interactable::ChangeMySortingOrderAccordingToPlace(int l) { MoveDepth(l, nullptr); }

void Interactable::MoveDepth(int l, const std::string* layer) {
  // Taken once, before any renderer moves, so the spacing inside the object survives: orders 3, 5
  // and 9 with l = 20 shift by 17 to 20, 22 and 26. The wide type keeps the subtraction from
  // overflowing.
  long long delta = static_cast<long long>(l) - GetLowesetSortingOrder();
  auto move = [&](Renderer* r) {
    if (layer) r->sortingLayerName = *layer;
    r->sortingOrder = Renderer::OffsetOrder(r->sortingOrder, delta);
  };
  for (auto* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) move(r);
  for (auto* r : gameObject()->GetComponentsInChildren<SkinnedSpriteMesh>(true)) move(r);
}

namespace {
// trunc(height × 100), for heights within the reach of depth; beyond it, the reach; not a
// number, 0. A float outside int has no int to truncate to.
int DepthOfHeight(float height) {
  constexpr float kReach = 1000000.0f;
  float v = height * 100.0f;
  // Tested before the clamp, which would let such a value through to the cast.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -kReach, kReach));
}
}  // namespace

// Lower on screen gives a larger order, drawn in front: with maxHeight 5, y = 1.25 gives 500 - 125
// = 375 and y = -1.25 gives 625. Above maxHeight the absolute value makes the order rise again.
int Interactable::WorldDepth(float maxHeight, float y) {
  return std::abs(DepthOfHeight(maxHeight) - DepthOfHeight(y));
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
  int base = WorldDepth(MainScript::maxHeightFromCenter, transform().position().y);
  ItemMover::instance->ChangeMyScaleAccordingToWorld(gameObject());
  ChangeMySortingOrderAccordingToPlace(base, "Default");
}

// The area must have at least one point, which TryArea checks before calling. Free points score
// their distance, the point the object already hangs on scores -1 and so wins, and points taken by
// others score 100. Scores of 100, 3 and 1.5 choose index 2.
int Interactable::FindNearestAvailableChildPointInArea(int Index) {
  auto area = arrayOfAreasToCollideWith.at(static_cast<size_t>(Index))->GetComponent<PlacingObjectData>();
  const auto& points = area->arrayOfPoints;
  Vector3 here = transform().position();
  auto score = [&](const Ref<GameObject>& point) -> float {
    if (point->transform.childCount() == 0) return Vector3::Distance(here, point->transform.position());
    if (gameObject()->parent() == point.get()) return -1;
    return 100;
  };
  float best = score(points.at(0));
  // A score of 100 stands for no choice, and later points must beat it, so a free point 100 units
  // away or more is not chosen either. Equal scores keep the earlier point.
  int chosen = best == 100 ? -1 : 0;
  for (size_t i = 1; i < points.size(); ++i) {
    float d = score(points[i]);
    if (d < best) {
      best = d;
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

void Interactable::PlayARandomPlaceOrItemSound(const std::vector<std::shared_ptr<AudioClip>>& PODSounds, bool isLoop,
                                               const Ref<AudioSource>& mySource) {
  auto pick = [](const std::vector<std::shared_ptr<AudioClip>>& list) {
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
  };
  // The area's sounds come first; the object's own are used only when the area has none, and each
  // list follows its own loop setting.
  if (!PODSounds.empty()) {
    auto clip = pick(PODSounds);
    if (!isLoop) {
      // A single sound goes through the shared effect source; a looping one is set as the clip of
      // its own source, where StopLoopSound can end the object's.
      SoundManager::instance->effectSource->PlayOneShot(clip, 1.0f);
    } else {
      mySource->clip = clip;
      mySource->Play();
    }
    return;
  }
  if (arrayOfObjectPlacedSounds.empty()) return;
  auto clip = pick(arrayOfObjectPlacedSounds);
  if (!isLoopType) {
    SoundManager::instance->effectSource->PlayOneShot(clip, 1.0f);
  } else if (myAudioSource) {
    myAudioSource->clip = clip;
    myAudioSource->Play();
  }
}
