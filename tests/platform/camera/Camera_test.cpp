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
  Vector3 screen, world;
};

TEST_F(CameraView, ScreenPointsMapOntoTheViewAroundTheCamera) {
  Screen::width = 1000;
  Screen::height = 500;
  Camera* camera = MakeCamera("Main Camera");
  camera->transform().SetLocalPosition({2, 1, -10});
  camera->SetAspect(1.5f);  // the view is 15 by 10 units, whatever the screen's shape
  const PointCase cases[] = {
      {{0, 0, 0}, {-5.5f, -4, -10}},
      {{500, 250, 0}, {2, 1, -10}},
      {{1000, 500, 0}, {9.5f, 6, -10}},
      {{250, 400, 10}, {-1.75f, 4, 0}},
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
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  tagged->gameObject()->SetActive(true);
  GameObject::Destroy(tagged->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}
}  // namespace
