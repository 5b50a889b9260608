#include "input/UiElementCollider.h"

#include "platform/backend/headless/Harness.h"
#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/physics/Collider2D.h"

namespace {
// A button at the screen's left side, 145 x 145 on a 1080-high canvas (a 720-high screen shows it
// at 96.7 px, 1.34 units of a 10-unit view), with a world box that follows it.
const char* kScene = R"({"name": "Arrows", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}],
   "children": [{"name": "Arrow box", "components": [{"type": "BoxCollider2D", "enabled": false},
                                                    {"type": "UiElementCollider", "element": "Controls/Left"}]}]},
  {"name": "Controls", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}],
   "children": [{"name": "Left", "position": [97, -97, 0], "components": [
     {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [145, 145]}, {"type": "Image"}]}]}]})";

class ArrowBox : public EngineTest {
 protected:
  Harness harness;
};

TEST_F(ArrowBox, CoversTheWorldBehindItsElementWhereverTheCameraIsAndOnlyWhileItShows) {
  ASSERT_TRUE(harness.LoadJson(kScene, "Arrows"));
  harness.Step();
  auto& box = *harness.Find<BoxCollider2D>("Main Camera/Arrow box");
  const float units = 145 * (720 / 1080.0f) / 72;  // 72 px a unit on a 720-high screen
  auto expectOver = [&](float cameraX) {
    ASSERT_TRUE(box.enabled());
    Bounds b = box.bounds();
    EXPECT_NEAR(b.center.x, cameraX + (97 * 720 / 1080.0f - 640) / 72, 1e-3);
    EXPECT_NEAR(b.center.y, -97 * (720 / 1080.0f) / 72, 1e-3);
    EXPECT_NEAR(b.size().x, units, 1e-3);
    EXPECT_NEAR(b.size().y, units, 1e-3);
  };
  expectOver(0);

  Camera::main()->transform().SetPosition({4, 0, -10});
  harness.Step();
  expectOver(4);

  harness.Find("Controls")->SetActive(false);
  harness.Step();
  EXPECT_FALSE(box.enabled()) << "a hidden arrow is nowhere in the world";
  harness.Find("Controls")->SetActive(true);
  harness.Step();
  expectOver(4);
}
}  // namespace
