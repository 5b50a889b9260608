/*
 * Checks the world-space box that sprite renderers report against corners worked out by hand. A
 * table row gives a pivot, a parent scale and a local transform; the parameterised test builds a
 * parent and child from it, fills in the renderer and compares min and max in x and y. Two further
 * tests cover a renderer with no sprite and a skinned mesh.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/render/SkinnedSpriteMesh.h"

namespace {
// A 100 x 200 pixel picture: 1 x 2 units.
std::shared_ptr<Sprite> TallSprite(Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  s->name = "tall";
  s->pixelSize = {100, 200};
  s->pivot = pivot;
  return s;
}

struct BoundsCase {
  const char* label;
  Vector2 pivot;
  Vector3 parentScale;
  Vector3 position;  // local, under the parent
  Vector3 euler;
  Vector3 scale;
  bool flipX;
  bool sliced;  // drawn 3 x 1
  Vector2 min, max;
};

const Vector3 kOne = Vector3::one();
// The picture is 1 x 2 units. A pivot at 0.25 puts its width at -0.25 to 0.75; flipping or a scale
// of -1 mirrors that to -0.75 to 0.25. A quarter turn maps (x, y) to (-y, x), so the height 0 to 2
// becomes x from -2 to 0. Sixty degrees about y halves the width, as cos 60 is 0.5. Under a parent
// scaled by 2, local x = 1 lands at 2 and the half width is 1, giving 1 to 3.
const BoundsCase kBoundsCases[] = {
    {"bottom centre pivot", {0.5f, 0}, kOne, {}, {}, kOne, false, false, {-0.5f, 0}, {0.5f, 2}},
    {"centre pivot", {0.5f, 0.5f}, kOne, {}, {}, kOne, false, false, {-0.5f, -1}, {0.5f, 1}},
    {"moved", {0.5f, 0}, kOne, {3, 1, 0}, {}, kOne, false, false, {2.5f, 1}, {3.5f, 3}},
    {"scaled", {0.5f, 0}, kOne, {}, {}, {2, 0.5f, 1}, false, false, {-1, 0}, {1, 1}},
    {"flipped about an off-centre pivot", {0.25f, 0}, kOne, {}, {}, kOne, true, false, {-0.75f, 0}, {0.25f, 2}},
    {"mirrored by negative scale", {0.25f, 0}, kOne, {}, {}, {-1, 1, 1}, false, false, {-0.75f, 0}, {0.25f, 2}},
    {"sliced to a drawn size", {0.5f, 0}, kOne, {}, {}, kOne, false, true, {-1.5f, 0}, {1.5f, 1}},
    {"quarter turn", {0.5f, 0}, kOne, {}, {0, 0, 90}, kOne, false, false, {-2, -0.5f}, {0, 0.5f}},
    {"turned about the vertical axis squashes", {0.5f, 0}, kOne, {}, {0, 60, 0}, kOne, false, false, {-0.25f, 0},
     {0.25f, 2}},
    {"under a scaled parent", {0.5f, 0}, {2, 2, 2}, {1, 0, 0}, {}, kOne, false, false, {1, 0}, {3, 4}},
};
}  // namespace

class SpriteBounds : public EngineTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(SpriteBounds, CoverTheDrawnRectangle) {
  const BoundsCase& c = GetParam();
  GameObject* parent = GameObject::Create("parent");
  parent->transform.SetLocalScale(c.parentScale);
  GameObject* o = GameObject::Create("o", parent);
  o->transform.SetLocalPosition(c.position);
  o->transform.SetLocalEulerAngles(c.euler);
  o->transform.SetLocalScale(c.scale);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = TallSprite(c.pivot);
  r->flipX = c.flipX;
  if (c.sliced) {
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {3, 1};
  }
  Bounds b = r->bounds();
  // A tolerance is needed because the rotated cases go through sines and cosines and need not land
  // exactly on the table's numbers.
  EXPECT_NEAR(b.min().x, c.min.x, 1e-5);
  EXPECT_NEAR(b.min().y, c.min.y, 1e-5);
  EXPECT_NEAR(b.max().x, c.max.x, 1e-5);
  EXPECT_NEAR(b.max().y, c.max.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Transforms, SpriteBounds, ::testing::ValuesIn(kBoundsCases), [](const auto& info) {
  std::string n = info.param.label;
  // Test names may hold only letters, digits and underscores. The cast matters because
  // std::isalnum is undefined for negative char values.
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

class RendererBounds : public EngineTest {};

TEST_F(RendererBounds, WithoutASpriteAreAnEmptyBoxAtTheObject) {
  GameObject* o = GameObject::Create("o");
  o->transform.SetLocalPosition({2, 3, 0});
  auto* r = o->AddComponent<SpriteRenderer>();
  EXPECT_EQ(r->bounds().center, (Vector3{2, 3, 0}));
  EXPECT_EQ(r->bounds().extents, Vector3{});
}

TEST_F(RendererBounds, SkinnedMeshCoversItsSpriteUndeformed) {
  GameObject* o = GameObject::Create("o");
  o->transform.SetLocalPosition({1, 0, 0});
  auto* m = o->AddComponent<SkinnedSpriteMesh>();
  m->sprite = TallSprite({0.5f, 0});
  EXPECT_EQ(m->bounds().min(), (Vector3{0.5f, 0, 0}));
  EXPECT_EQ(m->bounds().max(), (Vector3{1.5f, 2, 0}));
}
