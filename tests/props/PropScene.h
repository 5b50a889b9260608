/*
 * Lets prop tests speak in world points: the scene's camera turns a point into pixels, Input
 * receives the pointer event, and one Step lets the components react before the test looks. A drag
 * is Press, then MoveTo, then Release.
 */
#pragma once
#include <memory>
#include <string>

#include "interaction/InteractionScene.h"
#include "platform/audio/AudioLog.h"
#include "platform/input/Input.h"
#include "statics/CameraControllerStatics.h"

// The interaction scene with the pointer driven in world units, and clips made in code.
class PropScene : public InteractionScene {
 protected:
  Vector2 Pixel(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Press(Vector3 world) {
    Input::PointerDown(Pixel(world));
    Step();
  }
  void MoveTo(Vector3 world) {
    Input::PointerMove(Pixel(world));
    Step();
  }
  // Lets go wherever the pointer last was, so after a MoveTo the release happens at the new place.
  void Release() {
    Input::PointerUp(Input::mousePosition());
    Step();
  }
  void Tap(Vector3 world) {
    Press(world);
    Release();
  }
  static std::shared_ptr<AudioClip> Clip(const std::string& name, float length = 0.3f) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = length;
    return clip;
  }
  static bool Heard(const std::string& clip) { return !AudioLog::Of(clip).empty(); }
  static bool CameraPaused() { return CameraControllerStatics::stop; }
};
