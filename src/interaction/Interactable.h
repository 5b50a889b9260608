#pragma once

#include <memory>
#include <string>
#include <vector>

#include "interaction/PlacingObjectData.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Fields.h"
#include "platform/tween/Tween.h"

// Something the child can pick up, carry and put down. The item mover drives it; after a drag
// InteractedWith decides where it comes to rest: on the nearest free point of an allowed placing
// area, inside an area without points, on the ground, or back where it started.
//
// For subclasses (the character, the cloth, the tethered item):
// - Start: a subclass that has its own Start calls StartUp() first; StartUp records initParent,
//   originalRotation, initAllowToDrag, initSortingOrder and boundsArea, and adds myAudioSource for
//   a loop type. Awake (originalScale, originalPosition, the "InteractableObject" layer) is the
//   base's; a subclass with its own Awake calls Interactable::Awake() first.
// - InteractedWith is the one operation a subclass overrides, and it replaces the base's whole
//   (a subclass never calls Interactable::InteractedWith). It may rely on Awake and StartUp having
//   run. From the item mover (0.1 s after a release) the object stands where the drag left it,
//   at the scene root, EndAction has run, and the colliders of the placing areas inside it are
//   disabled until it returns; the state saver, an object generator and the character reset call
//   it too, on an object wherever it is. It must leave the object at rest, or settling by tween:
//   parent, position and scale as its drop decides, its depth moved as a whole
//   (ChangeMySortingOrderAccordingToPlace or ChangeMySortingOrderAccordingToWorld), and
//   lastInteractedWithObject set to the area's object when it comes to rest on one. Tweens it
//   starts bind their completions to it (OnComplete(this, ...)), so they are skipped once it is
//   gone. It leaves the camera pause flag alone: the item mover lowers it after the drop.
// - The depth and placement operations below are fixed (not virtual); a subclass that needs its
//   own ground search or world depth declares its own operations of the same names, which the
//   base never calls.
class Interactable : public Component {
 public:
  // Designer fields.
  std::vector<Ref<Collider2D>> arrayOfAreasToCollideWith;
  bool isAllowToDrag = true;
  bool isCheckDownwards = true;
  bool isAllowToChangeAnimation = true;
  std::shared_ptr<AnimationClip> animationToTrigger;
  std::shared_ptr<AudioClip> tappingSound;
  std::vector<std::shared_ptr<AudioClip>> arrayOfObjectPlacedSounds;
  bool isLoopType = false;
  float ClipVolume = 0.5f;

  // State.
  Ref<AudioSource> myAudioSource;
  Vector3 originalScale;
  Vector3 originalPosition;
  Quaternion originalRotation;
  Ref<GameObject> initParent;
  int initSortingOrder = 0;
  bool initAllowToDrag = true;
  Ref<GameObject> lastInteractedWithObject;
  float boundsArea = 0.25f;
  Vector3 previousPosition;
  Event<> OnTouchDown;
  Event<> OnTouchEnded;

  void Awake() override;
  void Start() override;

  void StartAction() { OnTouchDown.Raise(); }
  void EndAction() { OnTouchEnded.Raise(); }
  // The drop resolution.
  virtual void InteractedWith();
  void DetectNearestGround(bool onGround);
  void ResetMe();
  void PlayLoopSound();
  void StopLoopSound();

  // Depth and placement, shared with the subclasses and the state saver.
  int GetLowesetSortingOrder() const;
  int GetHighestSortingOrder() const;
  // Moves the whole object to `sortingOrderLayer` with its lowest renderer at order `l`.
  void ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer);
  // The same, each renderer keeping its sorting layer.
  void ChangeMySortingOrderAccordingToPlace(int l);
  // Scale from height, then depth from height on "Default".
  void ChangeMySortingOrderAccordingToWorld();
  // Index of the chosen point of the Index-th allowed area, or -1.
  int FindNearestAvailableChildPointInArea(int Index);
  void PlayARandomPlaceOrItemSound(const std::vector<std::shared_ptr<AudioClip>>& PODSounds, bool isLoop,
                                   const Ref<AudioSource>& mySource);

  // |trunc(maxHeight × 100) − trunc(y × 100)|, each height taken within ±10,000 units (so at
  // most 2,000,000), a height that is not a number as 0.
  static int WorldDepth(float maxHeight, float y);

  static void Fields(FieldList<Interactable>& f);

 protected:
  // The start-up before the first frame; subclasses call it from their own.
  void StartUp();
  // Settles onto `point` of `area`: its child at the original scale, sorted by the area's place,
  // sliding there in 0.25 s; the slide's tween, for a completion.
  TweenHandle SettleOnPoint(PlacingObjectData& area, GameObject& point);

 private:
  enum class Variant { Around, Below };
  // One collider found by the search around or below; true when the object came to rest.
  bool TryArea(Collider2D* collider, Variant variant, bool& groundSeen, const char* logLine);
  void RestOnPoint(PlacingObjectData& area, int k, Variant variant);
  void RestInAreaWithoutPoints(PlacingObjectData& area, Variant variant, Collider2D* hit);
  void PlayOwnAnimation(const std::string& state);
  // Shifts every renderer's order so the lowest is `l`, moving them to `layer` unless it is null.
  void MoveDepth(int l, const std::string* layer);
};
