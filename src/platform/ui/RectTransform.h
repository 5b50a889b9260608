#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Rect.h"

class Canvas;

// The layout of a UI element inside its parent's rectangle, in the canvas's reference pixels.
//
// The anchors are fractions (0..1) of the parent's rectangle, from its bottom-left corner. The
// element's size is the distance between its anchors plus `sizeDelta` (equal anchors: the size
// is `sizeDelta`). The anchored position is the object's `transform.localPosition()` (x and y; z is
// ignored): the offset of the element's pivot from the anchor point (the point between the anchors
// chosen by the pivot). So a scene file's "position" is the anchored position, and position
// tweens of UI elements move them. `transform.localScale()` (x and y) scales the element and its
// children about its pivot; rotation is not applied to UI. An object under a canvas without a
// RectTransform fills its parent's rectangle, offset by its local position.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of the element's own rectangle, from its bottom-left
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // The element's rectangle in screen pixels (y upwards); empty when it is under no canvas.
  Rect screenRect() const;

  // A laid-out element: its rectangle in its own space (origin at its pivot) and how that space
  // maps to the screen (screen = origin + scale * local).
  struct Frame {
    Rect local;
    Vector2 origin;
    Vector2 scale{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Rect screen() const;
  };
  // The frame of a canvas: the whole screen.
  static Frame CanvasFrame(const Canvas& canvas);
  // The frame of `child`, laid out inside `parent` (the frame of its parent object).
  static Frame ChildFrame(const Frame& parent, const GameObject& child);
  // The screen rectangle of any object under a canvas; empty when it is under none.
  static Rect ScreenRectOf(const GameObject& object);

  static void Fields(FieldList<RectTransform>& f);
};
