#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Rect.h"

// The root of a user interface drawn over the world, covering the whole screen. Its elements
// are laid out in reference pixels: a layout made for `referenceResolution` is scaled to the real
// screen by scaleFactor(). Canvases draw in increasing `sortingOrder` (ties in hierarchy order),
// over the world and under the immediate-mode GUI. A canvas inside another canvas is a plain
// container of the outer one.
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1280, 720};
  // 0 scales with the screen's width, 1 with its height, values between blend the two.
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  // Screen pixels per reference pixel for the current screen size.
  float scaleFactor() const;
  // The canvas size in reference pixels (the screen size divided by scaleFactor()).
  Vector2 size() const;
  // The canvas an object belongs to: the outermost canvas among it and its ancestors, or nullptr.
  static Canvas* Of(const GameObject& object);
  // The enabled canvases on active objects, in the order they were enabled.
  static const std::vector<Canvas*>& Live();

  void OnEnable() override;
  void OnDisable() override;

  static void Fields(FieldList<Canvas>& f);
};
