#pragma once

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/SceneInstance.h"
#include "platform/physics/LayerMask.h"
#include "platform/reflect/Fields.h"
#include "platform/routine/Routine.h"

// The scene's drag controller: picks up the topmost draggable object under a press, carries it
// on the drag layer while it scales with its height, and hands it to its drop resolution 0.1 s
// after the release. While it carries something, further presses and camera panning wait.
class ItemMover : public Component {
 public:
  LayerMask interactableLayer;
  float TopYLimit = 0;
  float BottomYLimit = -2;
  float minScaling = 0.4f;
  float maxScaling = 1;

  static inline SceneInstance<ItemMover> instance;
  static inline ProcessValue<Ref<GameObject>> selectedItem;
  static inline ProcessValue<Vector3> previousPosition;

  Ref<Camera> myCamera;
  float screenMaxHeight = 0;
  bool stop = false;
  Vector3 offset;
  Vector3 location, curScreenPoint, curPosition;

  void Awake() override { instance.Set(this); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnTouchBegin(Vector3 mosPos);
  void OnTouchMoved();
  void OnTouchEnded();
  // The drop, 0.1 s after a release.
  Routine x();
  // The drop at once: what is carried is let go where it is (nothing without), and the camera
  // may pan again. The game's closing saves what it leaves this way, never a thing in mid-air.
  void DropNow();
  // Uniform local scale from the object's world height, between minScaling and maxScaling.
  void ChangeMyScaleAccordingToWorld(GameObject* objectToScale);

  static void Fields(FieldList<ItemMover>& f);
};
