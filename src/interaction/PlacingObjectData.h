#pragma once

#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Fields.h"
#include "platform/render/DebugMarkers.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"

// A region into which draggable objects can be dropped, with ordered points that hold an object
// by being its parent. Objects choose the areas they may enter; the area says where they rest,
// at which order they draw and what happens when they arrive.
class PlacingObjectData : public Component, public DebugMarked {
 public:
  std::vector<Ref<GameObject>> arrayOfPoints;
  bool isAutoGet = false;
  bool isManualMode = false;
  Ref<SpriteRenderer> objectForReference_SP;
  Ref<SkinnedSpriteMesh> objectForReference_SMI;
  int sortingOrderOfPlacingObject = 0;
  bool isTouchedObjectReset = false;
  std::shared_ptr<AnimationClip> clipToPlay;
  std::vector<std::shared_ptr<AudioClip>> arrayOfObjectPlacedSounds;
  bool isLoopType = false;
  float ClipVolume = 0.5f;

  Ref<Collider2D> myCollider2D;
  Ref<AudioSource> myAudioSource;
  // Raised with the point when a placed object has finished moving onto it.
  Event<GameObject*> OnObjectPlaced;

  void OnEnable() override;
  void Start() override;

  // The order placed objects take: one above the reference picture (the skinned mesh wins over
  // the sprite), stored; the designer's value in manual mode.
  int getSortingOrderToPlace();
  void PlayObjectPlacedEvent(GameObject* pointObject) { OnObjectPlaced.Raise(pointObject); }
  void StopLoopSound();
  // Its points, for the developer overlay.
  void AddMarkedPoints(std::vector<Vector3>& worldPoints) const override;

  static void Fields(FieldList<PlacingObjectData>& f);
};
