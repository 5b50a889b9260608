/*
 * Checks the mapping between screen pixels and world units, the fit of a fixed aspect to screens
 * of other shapes, and the choice of the main camera. The tests set the static Screen size first
 * and then ask the camera, whose view is 10 units high here. The scale is the smaller of what
 * height and width allow, so the whole view stays visible.
 */
#include "platform/camera/Camera.h"
#include "platform/core/Screen.h"

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"

namespace {
class CameraView : public EngineTest {
 protected:
  static Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
    GameObject* object = GameObject::Create(name);
    object->tag = tag;
    return object->AddComponent<Camera>();
  }
};

struct PointCase {
  // Used in both directions. The z of a screen point is the distance in front of the camera, so 10
  // from a camera at z = -10 gives a world z of 0.
  Vector3 screen, world;
};

TEST_F(CameraView, ScreenPointsMapOntoTheViewAroundTheCamera) {
  Screen::width = 1000;
  Screen::height = 500;
  Camera* camera = MakeCamera("Main Camera");
  camera->transform().SetLocalPosition({2, 1, -10});
  camera->SetAspect(1.5f);  // the view of 15 by 10 units fits the 2:1 screen: 50 pixels a unit
  // For the last case, x is (250 - 500) / 50 + 2 = -3 and y is (400 - 250) / 50 + 1 = 4.
  const PointCase cases[] = {
      {{0, 0, 0}, {-8, -4, -10}},
      {{500, 250, 0}, {2, 1, -10}},
      {{1000, 500, 0}, {12, 6, -10}},
      {{250, 400, 10}, {-3, 4, 0}},
  };
  for (auto& c : cases) {
    Vector3 world = camera->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4);
    EXPECT_NEAR(world.y, c.world.y, 1e-4);
    EXPECT_NEAR(world.z, c.world.z, 1e-4);
    Vector3 back = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    EXPECT_NEAR(back.z, c.screen.z, 1e-4);
  }
}

struct FitCase {
  int width, height;
  // Zero stands for no fixed aspect, where the view takes the shape of the screen.
  float aspect;
  float pixelsPerUnit;
};

// A fixed aspect is the least the screen shows, never a stretch: the whole view fits, and a
// screen of another shape shows more beside it or above and below it.
TEST_F(CameraView, AFixedAspectFitsTheWholeViewWithoutStretchingIt) {
  // The expected scale is the lesser of height / 10 and width / (10 * aspect). At 1024 x 768 and
  // 1.5 that is 68.27 from the width against 76.8 from the height; at 1280 x 720 and 1.5 the
  // height wins with 72 against 85.3.
  const FitCase cases[] = {
      {1280, 720, 0, 72},
      {1280, 720, 1.5f, 72},          // 17.8 units across, more than the 15 of the view
      {1280, 720, 85.0f / 48, 72},
      {1024, 768, 1.5f, 1024 / 15.0f},  // 4:3: the 15 units fill the width, 11.25 units high
      {1280, 720, 2.5f, 1280 / 25.0f},
  };
  Camera* camera = MakeCamera("Main Camera");
  for (const FitCase& c : cases) {
    Screen::width = c.width;
    Screen::height = c.height;
    camera->SetAspect(c.aspect);
    EXPECT_NEAR(camera->pixelsPerUnit(), c.pixelsPerUnit, 1e-3) << c.width << "x" << c.height << " at " << c.aspect;
    Vector3 a = camera->WorldToScreenPoint({0, 0, 0}), b = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_NEAR(b.x - a.x, b.y - a.y, 1e-3) << "a unit is as wide as it is high";
    // The view reaches 5 units up and down from its centre, so half its width is 5 times the
    // aspect.
    float halfWidth = 5 * (c.aspect > 0 ? c.aspect : c.width / static_cast<float>(c.height));
    EXPECT_GE(camera->WorldToScreenPoint({-halfWidth, -5, 0}).x, -1e-3) << "the view's left edge is on the screen";
    EXPECT_GE(camera->WorldToScreenPoint({-halfWidth, -5, 0}).y, -1e-3) << "and its bottom edge";
  }
}

TEST_F(CameraView, TheAspectFollowsTheScreenUnlessSet) {
  Screen::width = 800;
  Screen::height = 600;
  Camera* camera = MakeCamera("Main Camera");
  EXPECT_FLOAT_EQ(camera->aspect(), 800.0f / 600.0f);
  EXPECT_FLOAT_EQ(camera->ScreenToWorldPoint({800, 600, 0}).x, 5 * 800.0f / 600.0f);
  camera->SetAspect(2);
  EXPECT_FLOAT_EQ(camera->aspect(), 2);
}

TEST_F(CameraView, TheMainCameraIsTheActiveTaggedOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("First");
  Camera* tagged = MakeCamera("Tagged", "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->gameObject()->SetActive(false);
  // With the tagged camera inactive, an enabled one without the tag is taken instead of none.
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Made active again so that the null below comes from the destruction alone; it is expected at
  // once, with no step between. The first camera is still disabled and cannot step in.
  tagged->gameObject()->SetActive(true);
  GameObject::Destroy(tagged->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}
}  // namespace
