/*
 * Tests colliders away from the physics queries: how a box fits itself to a picture, what a circle
 * contains, and how designer fields pass to and from JSON. The fit cases build an object with a
 * FixedRenderer, add the box and compare its local size and offset. The field cases go through
 * ComponentRegistry instead: find the type, find its field, create a component, read the JSON into
 * it and write it out again.
 */
#include "platform/physics/Collider2D.h"

#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/Renderer.h"

namespace {
// Draws nothing; shows the bounds it is given, as a sprite renderer shows its sprite's.
class FixedRenderer : public Renderer {
 public:
  // Starts as empty bounds; the empty picture case adds the renderer and leaves it so.
  Bounds box;
  Bounds bounds() const override { return box; }
};

// An object at (2, 1) scaled by 2 whose picture covers x 1.5..3.5, y 0.5..1.5 in the world.
GameObject* PictureObject(bool active = true) {
  GameObject* object = GameObject::Create("Cloth");
  object->SetActive(active);
  object->transform.SetLocalPosition({2, 1, 0});
  object->transform.SetLocalScale({2, 2, 1});
  // The renderer has to be there, with its bounds set, before a case adds the collider that fits
  // itself to them.
  object->AddComponent<FixedRenderer>()->box = {{2.5f, 1, 0}, {1, 0.5f, 0}};
  return object;
}

struct FitCase {
  const char* what;
  // Builds the scene of one case and returns the collider to look at. A captureless lambda
  // converts to this plain function pointer, so a case can't depend on local variables of the
  // test.
  BoxCollider2D* (*make)();
  Vector2 size, offset;
};

class BoxFit : public EngineTest {};

TEST_F(BoxFit, ABoxAddedByCodeFitsThePicture) {
  const FitCase cases[] = {
      {"added to an object with a picture",
       [] { return PictureObject()->AddComponent<BoxCollider2D>(); },
       {1, 0.5f},
       {0.25f, 0}},
      {"fitted when the object is first activated",
       [] {
         GameObject* object = PictureObject(false);
         // Nothing is fitted yet, because the object is inactive; the activation below triggers
         // it.
         auto* box = object->AddComponent<BoxCollider2D>();
         object->SetActive(true);
         return box;
       },
       {1, 0.5f},
       {0.25f, 0}},
      {"a size set before activation stays",
       [] {
         GameObject* object = PictureObject(false);
         auto* box = object->AddComponent<BoxCollider2D>();
         // An explicit size must win over the later fit, and the offset then stays zero as well.
         box->SetSize({3, 3});
         object->SetActive(true);
         return box;
       },
       {3, 3},
       {0, 0}},
      {"no picture keeps the unit box",
       [] { return GameObject::Create("Bare")->AddComponent<BoxCollider2D>(); },
       {1, 1},
       {0, 0}},
      {"an empty picture keeps the unit box",
       [] {
         GameObject* object = GameObject::Create("Empty");
         object->AddComponent<FixedRenderer>();
         return object->AddComponent<BoxCollider2D>();
       },
       {1, 1},
       {0, 0}},
      {"a box built with a scene keeps its designed size",
       [] {
         // The batch marks the box as part of a scene being built, so the size it was designed
         // with is not replaced by a fit.
         World::BeginBatch();
         auto* box = PictureObject()->AddComponent<BoxCollider2D>();
         World::EndBatch();
         return box;
       },
       {1, 1},
       {0, 0}},
  };
  for (auto& c : cases) {
    // Clears out the objects of the case before, so a case sees nothing but what it builds.
    ProcessState::ResetAll();
    BoxCollider2D* box = c.make();
    EXPECT_EQ(box->size(), c.size) << c.what;
    EXPECT_EQ(box->offset(), c.offset) << c.what;
  }
}

TEST_F(BoxFit, AFittedBoxCoversThePictureInTheWorld) {
  auto* box = PictureObject()->AddComponent<BoxCollider2D>();
  // The fit divided by the object's position and scale, and bounds applies them again: 2 + 0.25 *
  // 2 = 2.5 for the centre, plus and minus 1 for the sides.
  Bounds b = box->bounds();
  EXPECT_EQ(b.min(), Vector3(1.5f, 0.5f, 0));
  EXPECT_EQ(b.max(), Vector3(3.5f, 1.5f, 0));
}
// The circle's own test, under the object's position and scale and the collider's offset: the
// corners of its bounds are outside it.
TEST_F(BoxFit, ACircleHoldsWhatLiesInItselfNotInTheSquareAroundIt) {
  GameObject* board = GameObject::Create("Board");
  board->transform.SetLocalPosition({1, 2, 0});
  board->transform.SetLocalScale({0.8f, 0.8f, 1});
  auto* circle = board->AddComponent<CircleCollider2D>();
  circle->SetRadius(2.5f);
  // The centre is 1 + 1.25 * 0.8 = 2 across and the radius 2.5 * 0.8 = 2, so the scale applies to
  // the offset and the radius alike.
  circle->SetOffset({1.25f, 0});  // the world circle: centre (2, 2), radius 2
  // The fourth point tells circle and square apart: it is 1.45 from the centre on both axes, and
  // 1.45² + 1.45² = 4.205 is more than 2² = 4, yet it lies within the bounds 0 to 4.
  const struct {
    Vector2 point;
    bool inside;
  } cases[] = {{{2, 2}, true}, {{2, 3.99f}, true}, {{0.01f, 2}, true}, {{3.45f, 3.45f}, false}, {{4.1f, 2}, false}};
  for (auto& c : cases) {
    EXPECT_EQ(circle->CircleContains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    // OverlapPoint goes by the bounds. Comparing x alone is enough for these points, as their y
    // values lie between 0 and 4; a new point above or below would need a test of y too.
    EXPECT_EQ(circle->OverlapPoint(c.point), c.point.x <= 4) << "the bounds, for the queries";
  }
}

// A field context without objects. It is enough here because the fields tested hold numbers, flags
// and points, not references to objects.
class NoScene : public FieldContext {
 public:
  GameObject* FindObject(const std::string&) const override { return nullptr; }
  std::string PathOf(const GameObject*) const override { return ""; }
};

struct FieldCase {
  const char* type;
  const char* field;
  // A braced list of numbers becomes a JSON array, so {2, 3} stands for [2, 3] as in a scene file.
  nlohmann::json value;
  // Looks at the typed member directly, so a reader and a writer that share the same mistake can't
  // hide it from the test. The cast is unchecked: the class must match `type`.
  bool (*check)(const Component& c);
};

TEST(DesignerFields, SceneFilesSetColliderAndCameraFields) {
  const FieldCase cases[] = {
      {"BoxCollider2D",
       "size",
       {2, 3},
       [](const Component& c) {
         return static_cast<const BoxCollider2D&>(c).size() == Vector2{2, 3};
       }},
      {"BoxCollider2D",
       "offset",
       {0.5, -1},
       [](const Component& c) {
         return static_cast<const BoxCollider2D&>(c).offset() == Vector2{0.5f, -1};
       }},
      {"BoxCollider2D", "isTrigger", true,
       [](const Component& c) { return static_cast<const BoxCollider2D&>(c).isTrigger; }},
      {"CircleCollider2D", "radius", 0.25,
       [](const Component& c) { return static_cast<const CircleCollider2D&>(c).radius() == 0.25f; }},
      {"CircleCollider2D", "isTrigger", true,
       [](const Component& c) { return static_cast<const CircleCollider2D&>(c).isTrigger; }},
      {"PolygonCollider2D",
       "points",
       {{0, 0}, {1, 0}, {0, 1}},
       [](const Component& c) { return static_cast<const PolygonCollider2D&>(c).points().size() == 3; }},
      {"Camera", "orthographicSize", 7,
       [](const Component& c) { return static_cast<const Camera&>(c).orthographicSize == 7; }},
      {"Camera", "aspectOverride", 1.5,
       [](const Component& c) { return static_cast<const Camera&>(c).aspectOverride == 1.5f; }},
  };
  NoScene scene;
  for (auto& c : cases) {
    const ComponentType* type = ComponentRegistry::Find(c.type);
    // Stops the test, unlike the checks further down, because the next line goes through the
    // pointer.
    ASSERT_NE(type, nullptr) << c.type;
    const FieldInfo* field = type->Field(c.field);
    ASSERT_NE(field, nullptr) << c.type << "." << c.field;
    // The component is made without a GameObject, so the field setters must work on one that has
    // no owner.
    auto component = type->create();
    std::string error;
    EXPECT_TRUE(field->read(*component, c.value, scene, error)) << c.type << "." << c.field << ": " << error;
    EXPECT_TRUE(c.check(*component)) << c.type << "." << c.field;
    // JSON numbers compare by value, so 7 equals 7.0. The fractions used, such as 0.25 and 1.5,
    // are exact in a float; a value like 0.1 would come back changed and fail here.
    EXPECT_EQ(field->write(*component, scene), c.value) << c.type << "." << c.field;
  }
}
}  // namespace
