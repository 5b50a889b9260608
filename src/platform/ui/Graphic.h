#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"

// A visible UI element under a canvas: an image or a text. It is drawn with `color` multiplied
// by the tint of the button that targets it.
class Graphic : public Component {
 public:
  Color color = Color::white();
  // The element blocks touches: the pointer over it counts as over the UI, and it takes presses
  // for the button on its object or nearest above it.
  bool raycastTarget = true;

  static void Fields(FieldList<Graphic>& f);
};
