#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/SceneInstance.h"
#include "platform/reflect/Fields.h"

// The touch hub: once a frame it turns the first touch (or, in mouse mode, the left button)
// into the process-wide press, move and release events. Presses on the UI are filtered here.
class MainScript : public Component {
 public:
  Ref<GameObject> bgTransform;
  bool isTouchEnabled = true;

  static inline SceneInstance<MainScript> instance;
  // Press: screen position in pixels (y upwards, z = 0).
  static inline ProcessValue<Event<Vector3>> OnMouseDown;
  static inline ProcessValue<Event<>> OnMouseMoved;
  static inline ProcessValue<Event<>> OnMouseEnded;
  // Half the background's world height; kept across scenes, recomputed when a hub is enabled.
  static inline ProcessValue<float> maxHeightFromCenter{0};

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  static void Fields(FieldList<MainScript>& f);

 private:
  static bool PressBlockedByUi();
  void PollTouch();
  void PollMouse();
};
