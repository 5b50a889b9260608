/*
 * Converts between screen pixels and a canvas's reference pixels, and tracks which canvases are
 * enabled. The scale is computed from the current screen size on each call, so a resize needs no
 * notification.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(Canvas);

void Canvas::Fields(FieldList<Canvas>& f) {
  f.Add("referenceResolution", &Canvas::referenceResolution)
      .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Add("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
  // A zero size has no finite logarithm; the fallback of 1 also keeps the division in size()
  // valid.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0)
    return 1;
  // Blending in log space makes a screen twice as wide and half as high come out at scale 1
  // with a match of 0.5.
  float byWidth = std::log2(static_cast<float>(Screen::width) / referenceResolution.x);
  float byHeight = std::log2(static_cast<float>(Screen::height) / referenceResolution.y);
  // For a 1280x720 reference on a 2560x720 screen, the logs are 1 and 0; a match of 0.5 gives
  // 2^0.5, about 1.41.
  return std::exp2(Mathf::Lerp(byWidth, byHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::size() const {
  float k = scaleFactor();
  return {static_cast<float>(Screen::width) / k, static_cast<float>(Screen::height) / k};
}

namespace {
std::vector<Canvas*>& LiveCanvases() {
  static std::vector<Canvas*> live;
  return live;
}
}  // namespace

const std::vector<Canvas*>& Canvas::Live() { return LiveCanvases(); }
void Canvas::OnEnable() { LiveCanvases().push_back(this); }
void Canvas::OnDisable() { std::erase(LiveCanvases(), this); }

Canvas* Canvas::Of(const GameObject& object) {
  Canvas* found = nullptr;
  // The walk goes on to the root and each canvas found replaces the previous one, so the outermost
  // wins.
  for (const Transform* t = &object.transform; t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>().get()) found = c;
  return found;
}
