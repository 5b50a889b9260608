#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

class Graphic;

// One UI element to draw. Rectangles are screen pixels with y upwards from the bottom-left.
struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  Graphic* graphic = nullptr;  // the element; valid until objects are destroyed
  int canvasSortingOrder = 0;
  Rect elementRect;  // the element's whole rectangle: what the pointer hits
  Rect rect;         // where to draw: elementRect fitted to the sprite (preserveAspect), cut by the fill
  Rect uv;           // the part of the sprite drawn into rect, 0..1 from the sprite's bottom-left
  Color color;       // the element's colour times its button's tint
  bool raycastTarget = false;
  // Images: the picture; nullptr fills rect with color.
  std::shared_ptr<Sprite> sprite;
  // Images: drawn in nine slices, the picture's border (Sprite::border) kept at `sliceScale`
  // screen pixels per picture pixel while the rest stretches over rect (uv is then ignored).
  bool sliced = false;
  float sliceScale = 1;
  // Texts: placed inside rect by alignment.
  std::string text;
  float fontSize = 0;  // screen pixels (the canvas scale applied)
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool bold = false;
};

// The UI as the backend draws it, back to front: live canvases in increasing sorting order (ties
// in hierarchy order), inside each canvas its live graphics in hierarchy order (an object's
// graphics in component order before its children). Drawn over the world and under the GUI.
class UiDrawList {
 public:
  static std::vector<UiDrawItem> Build();
};
