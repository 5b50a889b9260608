/*
 * Checks the screen rectangles that RectTransform derives from anchors, pivot, offset, size, scale
 * and screen size. A table covers single elements on a canvas, and further cases cover nested
 * elements and a tweened position. The rectangle reflects the values at the time of the call, so
 * the cases change fields after creating an element and read it afterwards. Sizes are given for a
 * 1280 by 720 reference screen and scaled to the actual one.
 */
#include "platform/ui/RectTransform.h"

#include "platform/tween/Tween.h"
#include "platform/ui/UiTest.h"

namespace {
// The position runs from the anchor to the pivot, and sizeDelta is added to the span between the
// anchors; both are in reference units. The expected rectangle is in screen pixels, with x and y
// at its lower left corner.
struct LayoutCase {
  const char* name;
  int screenWidth, screenHeight;
  Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Vector3 scale;
  Rect expected;
};

// In the top-right row the pivot sits at 1280 - 10 and the width lies to its left, so x = 1270 -
// 100 = 1170. Stretching over the full width with sizeDelta -20 gives 1260. On the doubled screen
// the scale is 2, so x = 1280 + 2 * 10 - 200 / 2 = 1200.
const LayoutCase kLayouts[] = {
    {"centred", 1280, 720, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1, 1, 1}, {590, 335, 100, 50}},
    {"bottom-left corner", 1280, 720, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {1, 1, 1}, {10, 20, 100, 50}},
    {"top-right corner", 1280, 720, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1, 1}, {1170, 660, 100, 50}},
    {"stretched with margins", 1280, 720, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {1, 1, 1}, {10, 10, 1260, 700}},
    {"stretched across the bottom", 1280, 720, {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {1, 1, 1}, {0, 5, 1280, 80}},
    {"scaled about its pivot", 1280, 720, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {2, 2, 1}, {640, 360, 200, 100}},
    {"twice the reference screen", 2560, 1440, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 50}, {1, 1, 1}, {1200, 670, 200, 100}},
    // Twice as high as the reference: width and height blend to a scale of sqrt(2).
    {"taller screen", 1280, 1440, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {1, 1, 1},
     {640 - 70.7107f, 720 - 70.7107f, 141.4214f, 141.4214f}},
    {"corner on a taller screen", 1280, 1440, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1, 1},
     {1280 - 141.4214f, 1440 - 141.4214f, 141.4214f, 141.4214f}},
};

// The tolerance absorbs float error and the rounded square roots in the table; the label tells
// which row failed.
void ExpectRectNear(const Rect& actual, const Rect& expected, const char* label) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << label;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << label;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << label;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << label;
}
}  // namespace

class RectLayout : public UiTest {};

TEST_F(RectLayout, AnchorsPivotScaleAndScreenSizePlaceTheElement) {
  for (const LayoutCase& c : kLayouts) {
    // Comes before SetScreen and MakeCanvas, so a row builds its own canvas for its own screen
    // size.
    ProcessState::ResetAll();
    SetScreen(c.screenWidth, c.screenHeight);
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeElement("Panel", canvas->gameObject(), c.position, c.sizeDelta);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->transform().SetLocalScale(c.scale);
    ExpectRectNear(rt->screenRect(), c.expected, c.name);
  }
}

TEST_F(RectLayout, ChildrenLayOutInsideTheirScaledParent) {
  Canvas* canvas = MakeCanvas();
  RectTransform* parent = MakeElement("Panel", canvas->gameObject(), {100, 100}, {200, 200});
  parent->anchorMin = parent->anchorMax = parent->pivot = {0, 0};
  parent->transform().SetLocalScale({0.5f, 0.5f, 1});
  RectTransform* child = MakeElement("Badge", parent->gameObject(), {0, 0}, {50, 50});
  // The parent's half scale also applies here: its top right corner is at 100 + 200 * 0.5 = 200,
  // and the child is 50 * 0.5 = 25 wide, so it starts at 175.
  child->anchorMin = child->anchorMax = child->pivot = {1, 1};
  // A plain object without a RectTransform fills its parent.
  GameObject* group = GameObject::Create("Group", parent->gameObject());

  ExpectRectNear(parent->screenRect(), {100, 100, 100, 100}, "parent");
  ExpectRectNear(child->screenRect(), {175, 175, 25, 25}, "child");
  ExpectRectNear(RectTransform::ScreenRectOf(*group), {100, 100, 100, 100}, "group");
  // An object outside any canvas has nothing to be laid out in and yields an empty rectangle.
  EXPECT_EQ(RectTransform::ScreenRectOf(*GameObject::Create("Loose")), Rect{});
}

TEST_F(RectLayout, APositionTweenMovesTheElement) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = MakeElement("Banner", canvas->gameObject(), {-1000, 0}, {100, 100});
  // Moves the transform's local x, which anchoredPosition must follow. The 0.5 s take 30 frames,
  // so 40 are past the end.
  Tween::MoveLocalX(rt->gameObject(), 0, 0.5f);
  Step(40);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0));
  ExpectRectNear(rt->screenRect(), {590, 310, 100, 100}, "after the tween");
}
