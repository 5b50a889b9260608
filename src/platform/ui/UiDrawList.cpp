/*
 * Flattens the live canvases into one list of items in drawing order. Build sorts the outermost
 * canvases, collects what the buttons change, then lets Emit walk each canvas depth first, passing
 * every child a frame computed from its parent's. The tints have to be complete before that walk,
 * because MakeItem looks them up while it creates each item.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// What buttons do to the look of their target graphics this frame.
struct Tints {
  std::unordered_map<const Graphic*, Color> colors;
  std::unordered_map<const Graphic*, std::shared_ptr<Sprite>> pressedSprites;
};

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The largest rectangle of the sprite's proportions inside `r`, placed by the pivot.
Rect FitAspect(Rect r, const Sprite& sprite, Vector2 pivot) {
  // Sizes of zero or less have no usable proportions and would lead to a division by zero, so the
  // rectangle stays as it is.
  if (sprite.pixelSize.x <= 0 || sprite.pixelSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = sprite.pixelSize.x / sprite.pixelSize.y;
  // Too wide: a square sprite in 200 x 100 gets w = 100, and pivot 0.5 moves x by 50. The other
  // branch does the same for height.
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

// Cuts rect and uv down to the filled part.
void ApplyFill(const Image& image, Rect& rect, Rect& uv) {
  float f = image.fillAmount();
  bool fromFar = image.fillOrigin == 1;
  if (image.fillMethod == FillMethod::Horizontal) {
    if (fromFar) {
      // The shift needs the full width, so it comes before the width is cut. With width 200 and a
      // fill of 0.25 from the far edge, x moves by 150, the width becomes 50 and uv covers 0.75 to
      // 1.
      rect.x += rect.width * (1 - f);
      uv.x = 1 - f;
    }
    rect.width *= f;
    uv.width = f;
  } else {
    if (fromFar) {
      rect.y += rect.height * (1 - f);
      uv.y = 1 - f;
    }
    rect.height *= f;
    uv.height = f;
  }
}

UiDrawItem MakeItem(Graphic& g, const RectTransform::Frame& frame, const Canvas& canvas, const Tints& tints) {
  UiDrawItem item;
  item.graphic = &g;
  item.canvasSortingOrder = canvas.sortingOrder;
  item.elementRect = frame.screen();
  item.rect = item.elementRect;
  item.uv = {0, 0, 1, 1};
  auto tint = tints.colors.find(&g);
  item.color = tint == tints.colors.end() ? g.color : Multiply(g.color, tint->second);
  item.raycastTarget = g.raycastTarget;
  if (auto* image = dynamic_cast<Image*>(&g)) {
    auto swap = tints.pressedSprites.find(&g);
    item.sprite = swap == tints.pressedSprites.end() ? image->sprite : swap->second;
    // The proportions come from the image's own sprite even while a pressed one is shown. Fitting
    // comes before filling, so the fill cuts the fitted picture and not the whole element.
    if (image->sprite && image->preserveAspect) item.rect = FitAspect(item.rect, *image->sprite, frame.pivot);
    if (image->type == ImageType::Filled) ApplyFill(*image, item.rect, item.uv);
  } else if (auto* text = dynamic_cast<Text*>(&g)) {
    item.kind = UiDrawItem::Kind::Text;
    item.text = text->text;
    // Text follows the vertical scale only; abs keeps the size positive when the element is
    // mirrored.
    item.fontSize = static_cast<float>(text->fontSize) * std::abs(frame.scale.y);
    item.alignment = text->alignment;
    item.bold = text->bold;
  }
  return item;
}

void Emit(const GameObject& object, const RectTransform::Frame& frame, const Canvas& canvas, const Tints& tints,
          std::vector<UiDrawItem>& out) {
  for (auto& c : object.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->isDestroying())
      out.push_back(MakeItem(*g, frame, canvas, tints));
  for (Transform* child : object.transform.children()) {
    const GameObject& o = *child->gameObject();
    // Skipping an object skips its whole subtree, so activeSelf is enough here. The canvas is
    // passed on unchanged, which gives graphics under a nested canvas the outer one's sorting
    // order.
    if (o.activeSelf() && !o.isDestroying()) Emit(o, RectTransform::ChildFrame(frame, o), canvas, tints, out);
  }
}

// Sibling indices from the root down: comparing two gives their hierarchy order.
std::vector<int> HierarchyPath(const GameObject& object) {
  std::vector<int> path;
  // Vectors compare element by element, so {0, 2} sorts before its child {0, 2, 1}, and both
  // before {1}.
  for (const Transform* t = &object.transform; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

std::vector<UiDrawItem> UiDrawList::Build() {
  // Outermost live canvases; canvases under another canvas are drawn as part of it.
  std::vector<std::pair<std::vector<int>, Canvas*>> outermost;
  for (Canvas* canvas : Canvas::Live())
    if (!canvas->isDestroying() && Canvas::Of(*canvas->gameObject()) == canvas)
      outermost.emplace_back(HierarchyPath(*canvas->gameObject()), canvas);
  std::sort(outermost.begin(), outermost.end());
  std::vector<Canvas*> canvases;
  for (auto& [path, canvas] : outermost) canvases.push_back(canvas);
  // The sort must be stable to keep the hierarchy order from above among canvases of equal
  // sortingOrder.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Tints tints;
  for (Button* button : Button::Live())
    if (Graphic* g = button->tintedGraphic()) {
      // If two buttons tint the same graphic, the later one in Button::Live() wins.
      tints.colors[g] = button->tintColor();
      if (button->pressedSprite && button->state() == ButtonState::Pressed)
        tints.pressedSprites[g] = button->pressedSprite;
    }
  std::vector<UiDrawItem> out;
  for (Canvas* canvas : canvases) Emit(*canvas->gameObject(), RectTransform::CanvasFrame(*canvas), *canvas, tints, out);
  return out;
}
