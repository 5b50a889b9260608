#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Bounds.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/Fields.h"

enum class lockerState { open = 0, close = 1 };

// A prop with a door that a tap opens and closes. Behind it lie placing areas whose objects
// cannot be dragged, and which accept nothing, while it is closed. It shows its state by turning
// its own object about the vertical axis (angle-based: a 1 s swing, busy meanwhile) or by
// swapping an open and a closed picture (image-based: at once). Every locker starts closed.
//
// A locker that works on its own hears the touch hub's press and release. An angle-based one
// takes a press inside its own collider's bounds (without a collider, its sprite's); an
// image-based one a press inside the region of its current picture; a region whose collider is
// switched off (a pop-up over the locker) takes no press. A press it takes raises the
// camera pause flag; every release lowers it. A scene lists its lockers after its item mover, so
// the mover hears a press first: the press that opens a picture locker (which unlocks at once)
// does not also pick up what lay locked behind its doors.
class LockerObject : public Component {
 public:
  lockerState currentState = lockerState::close;
  std::vector<Ref<Collider2D>> arrayOfAreaUnderConsidration;
  bool isToHideAlsoWhenClosed = false;
  bool isWorkingIndependently = true;
  bool isAngleBased = true;
  float rotationAngleY = 0;    // degrees about the vertical axis when open
  float defaultRotationY = 0;  // when closed: the world rotation at scene start
  bool stop = false;           // a door movement is running (angle-based)
  Ref<GameObject> OpenStateImage;
  Ref<GameObject> CloseStateImage;
  Bounds openStateBound;   // world region that closes an open locker (image-based)
  Bounds closeStateBound;  // world region that opens a closed one
  bool isColliderBased = false;
  std::shared_ptr<AudioClip> openingSound;
  std::shared_ptr<AudioClip> closingSound;

  lockerState CurrentState() const { return currentState; }
  // Stores the state and runs its door movement, with no busy check and no hit test.
  void SetCurrentState(lockerState value);
  // One door movement each; neither changes currentState.
  void OpenTheLocker();
  void CloseTheLocker();
  // The contents undraggable and the areas off (and hidden with isToHideAlsoWhenClosed).
  void LockObjects();

  // The touch hub's press (screen pixels) and release, while working independently.
  void OnTouchBegin(Vector3 screenPosition);
  void OnTouchEnded();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<LockerObject>& f);

 private:
  void UnlockObjects();
  void SetContentsLocked(bool locked);
  // The angle-based locker's own region: its collider's bounds, else its sprite's.
  bool Contains(Vector3 world) const;
  // The picture locker's current region is not switched off (its collider, when it has one).
  bool RegionSwitchedOn() const;
  static Bounds RegionOf(const GameObject& picture, bool fromCollider);

  bool working_ = false;
};
