/*
 * Drives a panning camera with presses and moves given in pixels and checks its x position against
 * limits that come from the background's width and the window's shape. SetUp sets the window size
 * before it adds the controller, because the expected limits belong to 1920 x 1080. Each pixel
 * helper sends one input event and then runs one frame. The static stop flag marks a press held by
 * something else, and the camera must stay still while it is set.
 */
#include "props/CameraController.h"

#include "PropScene.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "props/SwitcherObject.h"

namespace {
// The interaction scene's 30-unit background at x = 0, panned by the controller on its camera.
class Panning : public PropScene {
 protected:
  void SetUp() override {
    PropScene::SetUp();
    Screen::width = 1920;
    Screen::height = 1080;
    camera->transform().SetPosition({0, 0, -10});
    controller = camera->gameObject()->AddComponent<CameraController>();
    Step();
  }
  float CameraX() const { return camera->transform().position().x; }
  // A pixel on the screen, in from the left.
  static Vector2 At(float x) { return {x, 540}; }
  void PressPixel(float x) {
    Input::PointerDown(At(x));
    Step();
  }
  void MovePixel(float x) {
    Input::PointerMove(At(x));
    Step();
  }
  CameraController* controller = nullptr;
};

TEST_F(Panning, TheLimitsKeepTheViewOnTheBackground) {
  EXPECT_EQ(CameraController::instance.get(), controller);
  // Half the background is 15 units and half the view is 5 x 1920 / 1080 = 8.8889 units, which
  // leaves 6.1111 either way.
  EXPECT_NEAR(controller->minimum_CameraX, -6.1111f, 1e-4);
  EXPECT_NEAR(controller->maximum_CameraX, 6.1111f, 1e-4);
  EXPECT_TRUE(Debug::Contains("HideBanner(FacebookAudienceNetwork")) << "a panning scene starts without the banner";
}

TEST_F(Panning, TheSceneFollowsTheFingerOneToOneAndStopsWithIt) {
  const float pixel = 10.0f / 1080;  // world units per pixel
  PressPixel(1000);
  EXPECT_FLOAT_EQ(CameraX(), 0) << "the press itself moves nothing";
  MovePixel(900);
  EXPECT_NEAR(CameraX(), 100 * pixel, 1e-4) << "a finger 100 px to the left takes the camera right";
  Step(5);
  EXPECT_NEAR(CameraX(), 100 * pixel, 1e-4) << "a resting finger holds the camera still";
  EXPECT_EQ(camera->transform().position().z, -10);
  Input::PointerUp(At(900));
  Step(30);
  EXPECT_NEAR(CameraX(), 100 * pixel, 1e-4) << "no gliding after the release";
  PressPixel(200);
  // 1700 pixels to the right ask for about 15.7 units to the left, far past the limit.
  MovePixel(1900);
  EXPECT_NEAR(CameraX(), controller->minimum_CameraX, 1e-4) << "stops at the left edge";
  EXPECT_TRUE(Debug::Contains("False cc"));
}

TEST_F(Panning, APressThatAPropHoldsNeverMovesTheCamera) {
  GameObject* lamp = GameObject::Create("Lamp");
  // The world point under pixel (960, 540), so that the press below lands on the lamp.
  Vector3 middle = camera->ScreenToWorldPoint({960, 540, 0});
  lamp->transform.SetLocalPosition({middle.x, middle.y, 0});
  lamp->AddComponent<BoxCollider2D>();
  lamp->AddComponent<SwitcherObject>();
  Step();
  PressPixel(960);
  EXPECT_TRUE(CameraController::stop);
  MovePixel(400);
  MovePixel(100);
  EXPECT_FLOAT_EQ(CameraX(), 0);
  EXPECT_TRUE(Debug::Contains("True cc"));
  Input::PointerUp(At(100));
  Step();
  EXPECT_FALSE(CameraController::stop);
  EXPECT_FLOAT_EQ(CameraX(), 0);
}

TEST_F(Panning, APanPausedByTheFlagCatchesUpWithTheWholeMovement) {
  const float pixel = 10.0f / 1080;
  PressPixel(1000);
  CameraController::stop = true;  // something else takes the press a moment later
  MovePixel(900);
  EXPECT_FLOAT_EQ(CameraX(), 0);
  CameraController::stop = false;
  // The start of the pan is still pixel 1000, so this move covers 1000 - 800 = 200 pixels, about
  // 1.85 units, and not just the last 100.
  MovePixel(800);
  EXPECT_NEAR(CameraX(), 200 * pixel, 1e-4);
}

TEST_F(Panning, ANarrowerWindowWidensTheLimitsAndAWiderOneKeepsTheCameraInside) {
  // Pushes the camera against its left limit, so that a change of limit shows at once.
  PressPixel(100);
  MovePixel(1900);
  Input::PointerUp(At(1900));
  Step();
  ASSERT_NEAR(CameraX(), -6.1111f, 1e-4);
  Screen::width = 1080;  // a square window: half the view is 5 units wide
  Screen::height = 1080;
  Step();
  EXPECT_NEAR(controller->minimum_CameraX, -10, 1e-4);
  EXPECT_NEAR(controller->maximum_CameraX, 10, 1e-4);
  EXPECT_NEAR(CameraX(), -6.1111f, 1e-4) << "still inside: it stays";
  Screen::width = 2560;  // wider: half the view is 11.85 units
  Step();
  // The limit is now about -3.15, so a camera at -6.1111 is outside it and has to move.
  EXPECT_NEAR(controller->minimum_CameraX, -15 + 5 * 2560.0f / 1080, 1e-4);
  EXPECT_NEAR(CameraX(), controller->minimum_CameraX, 1e-4) << "moved in with the edge";
}
}  // namespace
