/*
 * Checks when a box collider added by code takes its size and offset from the picture on its
 * object, and when it keeps the unit box. PictureObject builds the object and its renderer first,
 * then a case adds the collider, since the fit reads the bounds that the renderer already shows.
 * The cases vary activation, a size set by hand, a missing or empty picture, and a World batch.
 */
#include <string>

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"

namespace {
// Draws nothing; shows the bounds it is given, as a sprite renderer shows its sprite's.
class FixedRenderer : public Renderer {
 public:
  // Empty until a test fills it, which is what the empty picture case relies on.
  Bounds box;
  Bounds bounds() const override { return box; }
};

// An object at (2, 1) scaled by 2 whose picture covers x 1.5..3.5, y 0.5..1.5 in the world.
GameObject* PictureObject(bool active = true) {
  GameObject* object = GameObject::Create("Cloth");
  object->SetActive(active);
  object->transform.localPosition = {2, 1, 0};
  object->transform.localScale = {2, 2, 1};
  // Centre and half size in world units: 2.5 ± 1 across and 1 ± 0.5 up, whatever the object's own
  // scale.
  object->AddComponent<FixedRenderer>()->box = {{2.5f, 1, 0}, {1, 0.5f, 0}};
  return object;
}

struct FitCase {
  const char* what;
  BoxCollider2D* (*make)();
  // Expected values in the object's own units. The picture is 2 by 1 in the world, so scale 2
  // gives a size of 1 by 0.5, and the offset is (2.5 - 2) / 2 = 0.25.
  Vector2 size, offset;
};

class BoxFit : public EngineTest {};

TEST_F(BoxFit, ABoxAddedByCodeFitsThePicture) {
  const FitCase cases[] = {
      {"added to an object with a picture", [] { return PictureObject()->AddComponent<BoxCollider2D>(); },
       {1, 0.5f}, {0.25f, 0}},
      {"fitted when the object is first activated",
       [] {
         GameObject* object = PictureObject(false);
         // On an inactive object the fit waits for the activation, which leaves the caller time to
         // set a size.
         auto* box = object->AddComponent<BoxCollider2D>();
         object->SetActive(true);
         return box;
       },
       {1, 0.5f}, {0.25f, 0}},
      {"a size set before activation stays",
       [] {
         GameObject* object = PictureObject(false);
         auto* box = object->AddComponent<BoxCollider2D>();
         box->size = {3, 3};
         object->SetActive(true);
         return box;
       },
       {3, 3}, {0, 0}},
      {"no picture keeps the unit box", [] { return GameObject::Create("Bare")->AddComponent<BoxCollider2D>(); },
       {1, 1}, {0, 0}},
      {"an empty picture keeps the unit box",
       [] {
         GameObject* object = GameObject::Create("Empty");
         object->AddComponent<FixedRenderer>();
         return object->AddComponent<BoxCollider2D>();
       },
       {1, 1}, {0, 0}},
      {"a box built with a scene keeps its designed size",
       [] {
         // Between BeginBatch and EndBatch a new box is left as it is, even though its object has
         // a picture.
         World::BeginBatch();
         auto* box = PictureObject()->AddComponent<BoxCollider2D>();
         World::EndBatch();
         return box;
       },
       {1, 1}, {0, 0}},
  };
  for (auto& c : cases) {
    ProcessState::ResetAll();
    BoxCollider2D* box = c.make();
    EXPECT_EQ(box->size, c.size) << c.what;
    EXPECT_EQ(box->offset, c.offset) << c.what;
  }
}

TEST_F(BoxFit, AFittedBoxCoversThePictureInTheWorld) {
  auto* box = PictureObject()->AddComponent<BoxCollider2D>();
  // Back in the world the centre is 2 + 0.25 * 2 = 2.5 and the half width 1 * 2 / 2 = 1, which
  // gives the picture's 1.5 to 3.5.
  Bounds b = box->bounds();
  EXPECT_EQ(b.min(), Vector3(1.5f, 0.5f, 0));
  EXPECT_EQ(b.max(), Vector3(3.5f, 1.5f, 0));
}
}  // namespace
