#pragma once
#include <functional>
#include <string>

#include "games/ShowPopUp.h"
#include "interaction/ItemMover.h"
#include "platform/audio/AudioLog.h"
#include "platform/backend/headless/Harness.h"
#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/RectTransform.h"

// The bank or the office as it ships, played with the finger: a scene with a pop-up.
class PopUpScene : public EngineTest {
 protected:
  static constexpr int kPause = 48;  // the machine's 0.8 s pause
  static constexpr int kTween = 36;  // the card's travel and a note's fall, 0.6 s

  void Enter(const std::string& scene) {
    ASSERT_TRUE(harness.Load(scene));
    harness.Step(60);  // uncovered, and the character bar has closed
    AudioLog::Clear();
  }
  ShowPopUp& PopUp() { return *harness.Find<ShowPopUp>("Pop-ups"); }
  GameObject* Find(const std::string& path) {
    GameObject* o = harness.Find(path);
    EXPECT_TRUE(o) << path;
    return o;
  }
  Vector2 At(const std::string& path) {
    Vector3 p = Find(path)->transform.position();
    return {p.x, p.y};
  }
  // The middle of the object's collider.
  Vector2 Middle(const std::string& path) {
    Vector3 c = Find(path)->GetComponent<Collider2D>()->bounds().center;
    return {c.x, c.y};
  }
  void Tap(Vector2 world) {
    ASSERT_TRUE(harness.PressWorld(world));
    harness.Release();
  }
  void TapOn(const std::string& path) { Tap(Middle(path)); }
  // Presses at `from`, moves to `to` in `steps` frames, and lets go.
  void Drag(Vector2 from, Vector2 to, int steps = 10) {
    ASSERT_TRUE(harness.PressWorld(from));
    for (int i = 1; i <= steps; ++i) harness.MoveWorld(from + (to - from) * (static_cast<float>(i) / steps));
    harness.Release();
  }
  // Presses and releases the middle of the UI element.
  void Click(const std::string& path) {
    Rect r = RectTransform::ScreenRectOf(*Find(path));
    harness.Press({r.x + r.width / 2, r.y + r.height / 2});
    harness.Release();
  }
  // Runs frames until `done`, at most `limit`; the frames run.
  int StepUntil(const std::function<bool()>& done, int limit = 600) {
    int frames = 0;
    while (!done() && frames < limit) {
      harness.Step();
      ++frames;
    }
    return frames;
  }
  static float CameraX() { return Camera::main()->transform().position().x; }
  static size_t Heard(const std::string& clip) { return AudioLog::Of(clip).size(); }

  Harness harness;
};
