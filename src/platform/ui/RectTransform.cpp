/*
 * Lays out UI elements by walking from a canvas down to an object, turning each parent's frame
 * into its child's. A frame keeps a rectangle in the element's own space plus an origin and a
 * scale, so nested scales multiply on the way down and screen() converts to pixels last. Nothing
 * is cached: each screen rectangle asked for repeats the walk.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/Canvas.h"

REGISTER_COMPONENT(RectTransform);

void RectTransform::Fields(FieldList<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin)
      .Add("anchorMax", &RectTransform::anchorMax)
      .Add("pivot", &RectTransform::pivot)
      .Add("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Vector2 RectTransform::anchoredPosition() const { return transform().localPosition(); }

void RectTransform::SetAnchoredPosition(Vector2 position) {
  transform().SetLocalPosition({position.x, position.y, transform().localPosition().z});
}

Rect RectTransform::screenRect() const { return ScreenRectOf(*gameObject()); }

Rect RectTransform::Frame::screen() const {
  // A negative scale swaps the corners, hence the min and abs below: local x from -50 to 50 at
  // scale -2 and origin 100 gives 200 and 0, so x = 0 and width 200.
  Vector2 a = origin + Mul(scale, {local.x, local.y});
  Vector2 b = origin + Mul(scale, {local.xMax(), local.yMax()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& canvas) {
  Vector2 size = canvas.size();
  float k = canvas.scaleFactor();
  return {{0, 0, size.x, size.y}, {0, 0}, {k, k}, {0, 0}};
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const GameObject& child) {
  // Without a RectTransform an object fills its parent, as a plain grouping object should.
  Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
  if (const RectTransform* rt = child.GetComponent<RectTransform>().get()) {
    anchorMin = rt->anchorMin;
    anchorMax = rt->anchorMax;
    pivot = rt->pivot;
    sizeDelta = rt->sizeDelta;
  }
  const Rect& p = parent.local;
  Vector2 anchorLow{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  Vector2 anchorHigh{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
  Vector2 span = anchorHigh - anchorLow;
  Vector2 size = span + sizeDelta;
  // A parent 200 wide starting at x = -100, with anchors 0 and 1, sizeDelta -20 and pivot 0.5,
  // gives span 200, size 180 and a pivot at 0 plus the local position.
  Vector2 pivotInParent = anchorLow + Mul(span, pivot) + Vector2(child.transform.localPosition());
  Frame frame;
  frame.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  // Only the parent's scale moves the pivot; the child's own scale joins afterwards and so works
  // about that pivot.
  frame.origin = parent.origin + Mul(parent.scale, pivotInParent);
  frame.scale = Mul(parent.scale, child.transform.localScale());
  frame.pivot = pivot;
  return frame;
}

Rect RectTransform::ScreenRectOf(const GameObject& object) {
  Canvas* canvas = Canvas::Of(object);
  if (!canvas) return {};
  std::vector<const GameObject*> chain;
  // The canvas's own object is left out, so asking for it gives the whole canvas frame.
  for (const GameObject* o = &object; o != canvas->gameObject(); o = o->parent()) chain.push_back(o);
  Frame frame = CanvasFrame(*canvas);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
  return frame.screen();
}
