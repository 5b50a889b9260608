/*
 * Builds draw lists from small scenes and checks which renderers are left out, how the others are
 * ordered, and what a sprite or line item carries. The helpers create named renderers and read the
 * names back in drawing order. Build is run again after a change to the scene, before the items
 * are looked at. Items point back at their renderers and sprites, so those must still exist when
 * an item is read.
 */
#include "platform/render/DrawList.h"

#include <string>
#include <vector>

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// The pivot is at the bottom centre, so the rectangle reaches up from the object's position and
// equally far to both sides.
std::shared_ptr<Sprite> Square() {
  auto s = std::make_shared<Sprite>();
  s->name = "square";
  s->pixelSize = {100, 100};
  s->pivot = {0.5f, 0};
  return s;
}

// R can be any renderer with a `sprite` field, which lets sprites and skinned meshes share one
// sorting test.
template <class R = SpriteRenderer>
R* Drawn(const std::string& name, const std::string& layer, int order, GameObject* parent = nullptr) {
  auto* r = GameObject::Create(name, parent)->AddComponent<R>();
  r->sprite = Square();
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return r;
}

std::vector<std::string> Names(const DrawList& list) {
  std::vector<std::string> names;
  for (const DrawItem& item : list.items()) names.push_back(item.renderer->gameObject()->name);
  return names;
}
}  // namespace

class DrawListBuild : public EngineTest {};

TEST_F(DrawListBuild, SortsByLayerThenOrderThenHierarchy) {
  auto* a = Drawn("a", "Default", 0);
  auto* b = Drawn<SkinnedSpriteMesh>("b", "Default", 0);
  Drawn("b1", "Character_Layer", 0, b->gameObject());
  auto* b2 = Drawn("b2", "Default", 0, b->gameObject());
  // Drawn last despite its order of -5, because the layer is compared before the order.
  Drawn("c", "Drag_Layer", -5);
  Drawn("d", "Default", -1);
  // An unknown layer sorts in with Default: at order 0, "e" comes after "b2" by hierarchy and
  // before the Character_Layer item.
  Drawn("e", "NoSuchLayer", 0);
  Drawn("f", "PopUp_Layer", 2);
  Drawn("g", "PopUp_Layer", 1);
  // The renderers to be left out sit in Drag_Layer at order 9, so one that slipped through would
  // show up at the end of the list, after "c".
  Drawn("inactive", "Drag_Layer", 9)->gameObject()->SetActive(false);
  Drawn("disabled", "Drag_Layer", 9)->SetEnabled(false);
  Drawn("no picture", "Drag_Layer", 9)->sprite = nullptr;
  auto* hidden = Drawn("hidden parent", "Default", 0);
  Drawn("child of hidden", "Drag_Layer", 9, hidden->gameObject());
  // Switching off the parent must also drop the child, which was never deactivated itself.
  hidden->gameObject()->SetActive(false);

  DrawList list;
  list.Build();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"d", "a", "b", "b2", "e", "b1", "g", "f", "c"}));

  // Hierarchy order follows the current hierarchy: "a" under "b2" now draws after it.
  a->transform().SetParent(&b2->transform());
  list.Build();
  EXPECT_EQ(Names(list), (std::vector<std::string>{"d", "b", "b2", "a", "e", "b1", "g", "f", "c"}));
}

TEST_F(DrawListBuild, SpriteItemsCarryWhatTheBackendDraws) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform.SetLocalPosition({1, 2, 0});
  auto* r = Drawn("turned", "Default", 0, parent);
  // The cosine of 60 degrees is 0.5, which gives the halved width checked below.
  r->gameObject()->transform.SetLocalEulerAngles({0, 60, 0});
  r->color = {1, 0, 0, 0.5f};
  r->flipX = true;
  r->drawMode = SpriteDrawMode::Sliced;
  r->size = {4, 2};

  DrawList list;
  list.Build();
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& item = list.items()[0];
  EXPECT_EQ(item.kind, DrawKind::Sprite);
  EXPECT_EQ(item.sprite, r->sprite.get());
  EXPECT_EQ(item.color, r->color);
  EXPECT_TRUE(item.flipX);
  EXPECT_TRUE(item.sliced);
  EXPECT_EQ(item.size, (Vector2{4, 2}));
  // The rectangle's right edge under the world matrix: a turn about the vertical axis halves
  // the width on screen, and the parent's offset moves it.
  Vector3 corner = item.world.MultiplyPoint({item.rect.max.x, item.rect.max.y, 0});
  // Size {4, 2} puts the right edge at 2 and the top at 2. The turn makes the 2 a 1 and the parent
  // adds {1, 2}, giving {2, 4}. The flip stays a flag: mirrored in the matrix, the corner would
  // land at x 0.
  EXPECT_NEAR(corner.x, 1 + 2 * 0.5f, 1e-5);
  EXPECT_NEAR(corner.y, 2 + 2, 1e-5);
}

TEST_F(DrawListBuild, LinesRunWidthAndColourAlongTheirLength) {
  GameObject* o = GameObject::Create("thread");
  o->transform.SetLocalPosition({1, 0, 0});
  // Local x values 0, 1 and 3 become 1, 3 and 7 in the world: doubled, then moved by 1.
  o->transform.SetLocalScale({2, 2, 2});
  auto* line = o->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->startWidth = 0.3f;
  line->endWidth = 0.0f;
  line->colorGradient.SetKeys({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {0, 1}});
  line->material = "thread";
  line->SetPositionCount(3);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {1, 0, 0});
  line->SetPosition(2, {3, 0, 0});
  GameObject::Create("short")->AddComponent<LineRenderer>()->SetPositionCount(1);

  DrawList list;
  list.Build();
  ASSERT_EQ(list.items().size(), 1u) << "a line of one point is not drawn";
  const DrawItem& item = list.items()[0];
  EXPECT_EQ(item.kind, DrawKind::Line);
  EXPECT_EQ(*item.material, "thread");
  // The vertices are fetched through the list, not from the item itself.
  auto v = list.VerticesOf(item);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[1].position, (Vector3{3, 0, 0}));
  EXPECT_EQ(v[2].position, (Vector3{7, 0, 0}));
  // Vertex 1 is 2 of 6 units along, so the width is 0.3 * (1 - 1/3) = 0.2. The object's scale of 2
  // moves the points but does not widen the line.
  EXPECT_NEAR(v[1].width, 0.2f, 1e-6) << "a third of the way along";
  EXPECT_NEAR(v[1].color.r, 2.0f / 3, 1e-6);
  EXPECT_NEAR(v[1].color.b, 1.0f / 3, 1e-6);
  EXPECT_NEAR(v[1].color.a, 2.0f / 3, 1e-6);
  EXPECT_EQ(v[2].width, 0.0f);
  EXPECT_EQ(v[0].color, (Color{1, 0, 0, 1}));
}
