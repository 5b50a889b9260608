/*
 * Checks the developer overlay in two ways: by asking which renderers lie under a world point, and
 * by drawing frames off screen and reading pixels back. The listing test builds its own draw list
 * and needs no frame, while the drawing tests switch the overlay on and then call Frame, since the
 * pixels they read come from that frame.
 */
#include "platform/backend/sdl/DevOverlay.h"

#include "interaction/PlacingObjectData.h"
#include "platform/backend/sdl/OffscreenTest.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {
class Overlay : public OffscreenTest {
 public:
  SpriteRenderer* Put(const std::string& name, Vector3 at, const std::string& layer, int order,
                      GameObject* parent = nullptr) {
    auto* r = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
    r->sprite = Square("#808080");
    r->sprite->pivot = {0.5f, 0.5f};
    r->transform().SetLocalPosition(at);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
};

TEST_F(Overlay, ListsTheRenderersUnderAPointFrontMostFirst) {
  auto* bench = Put("Bench", {0, 0}, "Default", 3);
  Put("Seat", {0.3f, 0}, "Default", 4, bench->gameObject());
  Put("Ball", {0.2f, 0.2f}, "Drag_Layer", 0);
  Put("Far away", {5, 0}, "Drag_Layer", 9);
  DrawList list;
  list.Build();
  // The point lies in three unit squares: Bench spans x -0.5 to 0.5, Seat -0.2 to 0.8 and Ball
  // -0.3 to 0.7. Ball comes first with order 0 because its layer outranks order 4, and a child is
  // listed by its path.
  EXPECT_EQ(DevOverlay::RenderersAt(list, {0.1f, 0.1f}),
            (std::vector<std::string>{"Ball  Drag_Layer 0", "Bench/Seat  Default 4", "Bench  Default 3"}));
  EXPECT_TRUE(DevOverlay::RenderersAt(list, {-3, 3}).empty());
}

TEST_F(Overlay, OutlinesCollidersAndIsDrawnOnlyWhenVisible) {
  auto* box = GameObject::Create("Box")->AddComponent<BoxCollider2D>();
  box->SetSize({4, 2});  // edges at x = ±2 (pixels 124 and 196), y = ±1
  Frame();
  ExpectColor(offscreen_->PixelAt(124, 90), kBlack, "no overlay yet");
  offscreen_->frame().overlay.visible = true;
  Frame();
  Color edge = offscreen_->PixelAt(124, 90);
  EXPECT_GT(edge.g, 0.8f) << "the collider's left edge is outlined";
  ExpectColor(offscreen_->PixelAt(160, 90), kBlack, "inside the outline");
}

TEST_F(Overlay, MarksThePointsOfPlacingAreas) {
  GameObject* shelf = GameObject::Create("Shelf");
  // Two units left puts the shelf's own small collider at pixel 124, so its outline cannot colour
  // the probed pixel 160.
  shelf->transform.SetLocalPosition({-2, 0, 0});
  shelf->AddComponent<BoxCollider2D>()->SetSize({0.1f, 0.1f});
  auto* area = shelf->AddComponent<PlacingObjectData>();
  GameObject* point = GameObject::Create("Point 1", shelf);
  point->transform.SetLocalPosition({2, 0, 0});  // the world origin: pixel (160, 90)
  area->arrayOfPoints.push_back(point);
  offscreen_->frame().overlay.visible = true;
  Frame();
  Color centre = offscreen_->PixelAt(160, 90);
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_LT(centre.g, 0.4f) << "a pink cross where the point is";
}
}  // namespace
