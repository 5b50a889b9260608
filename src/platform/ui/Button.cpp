/*
 * Registers the button for scene data, keeps the list of enabled buttons and works out a button's
 * look on demand. The look is not stored: state() combines interactable with the hovered and
 * pressed buttons that EventSystem recorded from the pointer, and tintColor() maps that state to
 * one of the four colours.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/ClickEventCodec.h"
#include "platform/ui/EventSystem.h"

REGISTER_COMPONENT(Button);

void Button::Fields(FieldList<Button>& f) {
  f.Add("interactable", &Button::interactable)
      .Add("targetGraphic", &Button::targetGraphic)
      .Add("normalColor", &Button::normalColor)
      .Add("highlightedColor", &Button::highlightedColor)
      .Add("pressedColor", &Button::pressedColor)
      .Add("disabledColor", &Button::disabledColor)
      .Add("pressedSprite", &Button::pressedSprite)
      .Add("onClick", &Button::onClick);
}

namespace {
std::vector<Button*>& LiveButtons() {
  static std::vector<Button*> live;
  return live;
}
}  // namespace

const std::vector<Button*>& Button::Live() { return LiveButtons(); }
void Button::OnEnable() { LiveButtons().push_back(this); }
void Button::OnDisable() { std::erase(LiveButtons(), this); }

ButtonState Button::state() const {
  if (!interactable) return ButtonState::Disabled;
  bool over = EventSystem::hoveredButton() == this;
  // The press stays recorded while the pointer is dragged off, so a held button goes from Pressed
  // to Normal on leaving and back to Pressed on return.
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
