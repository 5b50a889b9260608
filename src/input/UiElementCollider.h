#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/RectTransform.h"

// A world box under a UI element: the box collider on this object covers the world behind the
// element's rectangle on screen, and is enabled only while the element is shown. A button drawn
// by the UI (so that it blocks the touch hub, the camera and the props behind it) is then also
// where a component that tests world points finds it, as the car's arrows are.
class UiElementCollider : public Component {
 public:
  Ref<RectTransform> element;

  void Start() override { Fit(); }
  // After the camera has moved and the UI has been laid out for this frame.
  void LateUpdate() override { Fit(); }

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<UiElementCollider>& f);

 private:
  void Fit();
};
