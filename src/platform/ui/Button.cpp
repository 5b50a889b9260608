#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"

REGISTER_COMPONENT(Button);

ButtonState Button::state() const {
  if (!interactable) return ButtonState::Disabled;
  bool over = EventSystem::hoveredButton() == this;
  if (over && EventSystem::pressedButton() == this && EventSystem::pointer().held) return ButtonState::Pressed;
  return over ? ButtonState::Highlighted : ButtonState::Normal;
}

Color Button::tintColor() const {
  switch (state()) {
    case ButtonState::Disabled: return disabledColor;
    case ButtonState::Pressed: return pressedColor;
    case ButtonState::Highlighted: return highlightedColor;
    case ButtonState::Normal: break;
  }
  return normalColor;
}

Graphic* Button::tintedGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>().get();
}
