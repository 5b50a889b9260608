#pragma once

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"
#include "statics/CameraControllerStatics.h"

// Pans a wide scene sideways with one finger: placed on the camera's object, it moves the camera
// along x, one to one with the finger, within the edges of the background (the touch hub's
// bgTransform), with no gliding after the release. While the pause flag `stop` is up (something
// else holds the press) no pan starts and a running pan stands still. Its limits follow the
// screen: when the window's size changes they are computed again and the camera kept inside.
//
// Frame by frame, from the primary pointer (a press counts only off the UI and with `stop` down):
//   went down           a pan starts from here (nothing moves this frame)
//   held                the camera's x = its x at the press - the finger's world movement since
//   went up             the pan ends; the camera stays where it is
class CameraController : public Component, public CameraControllerStatics {
 public:
  Ref<Camera> myCamera;
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  Vector3 TouchStartingPosition;
  Vector3 currentTouchPosition;
  Vector3 CameraStartingPostion;
  Ref<GameObject> bgTransform;
  bool onTouchMove = false;

  void Awake() override { instance.Set(this); }
  void Start() override;
  void Update() override;
  // A pan does not outlive the controller's switching off (a pop-up): switched on again, it
  // waits for a new press.
  void OnDisable() override { onTouchMove = false; }

  static void Fields(FieldList<CameraController>& f);

 private:
  // The limits for the screen's current size, from the background's position and width.
  void ComputeLimits();
  void StartPan();
  void PanStep();
  float Clamped(float x) const;

  bool working_ = false;
  int limitsWidth_ = 0;  // the screen size the limits were computed for
  int limitsHeight_ = 0;
};
