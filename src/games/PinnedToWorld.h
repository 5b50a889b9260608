#pragma once

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// Keeps a UI element over a point of the world (a machine's display over its screen in the
// art): its anchored position follows `target` on the screen, and its scale makes
// `pixelsPerUnit` of its reference pixels one world unit, so text keeps its size on the picture
// whatever the window's shape and however the camera fits the view into it. The element is
// anchored at its canvas's bottom-left corner; it follows from when it is enabled, after the
// frame's moves.
class PinnedToWorld : public Component {
 public:
  Ref<GameObject> target;
  float pixelsPerUnit = 100;  // reference pixels of the element to a world unit

  void OnEnable() override;
  void LateUpdate() override;

  static void Fields(FieldList<PinnedToWorld>& f);

 private:
  void Follow();
};
