#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Sprite.h"
#include "platform/ui/ClickEvent.h"
#include "platform/ui/Graphic.h"

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

// A clickable UI element. It takes presses through the touch-blocking graphics on its object and
// below it (see EventSystem for when a click happens) and tints its target graphic by its state;
// the tint multiplies the graphic's own colour, so colour tweens of the graphic still show.
class Button : public Component {
 public:
  bool interactable = true;
  // The graphic tinted by the state; when unset, the graphic on the button's own object.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Shown instead of the target image's own sprite while the button is pressed (a sprite swap,
  // the pushed-in picture of the same size); none: the tint alone shows the press.
  std::shared_ptr<Sprite> pressedSprite;
  ClickEvent onClick;

  // Disabled when not interactable; pressed while a press that started on it is held over it;
  // highlighted while the pointer is over it; normal otherwise. As of this frame's input.
  ButtonState state() const;
  Color tintColor() const;
  // targetGraphic, or the graphic on the button's own object; nullptr when there is none.
  Graphic* tintedGraphic() const;
  // The enabled buttons on active objects, in the order they were enabled.
  static const std::vector<Button*>& Live();

  void OnEnable() override;
  void OnDisable() override;

  static void Fields(FieldList<Button>& f);
};
