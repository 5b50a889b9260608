#include "characters/CharacterBarButton.h"

#include "audio/SoundManager.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

REGISTER_COMPONENT(CharacterBarButton);

void CharacterBarButton::Fields(FieldList<CharacterBarButton>& f) {
  f.Add("bar", &CharacterBarButton::bar)
      .Add("openSprite", &CharacterBarButton::openSprite)
      .Add("closeSprite", &CharacterBarButton::closeSprite)
      .Add("openSound", &CharacterBarButton::openSound)
      .Add("closeSound", &CharacterBarButton::closeSound);
}

void CharacterBarButton::Start() {
  // The bar's state flips only when a slide ends, so at the click it still says which way it goes.
  GetComponent<Button>()->onClick.AddListener(this, [this] {
    SoundManager::instance->PlayEffect(bar->isCharacterPanelOpen ? closeSound : openSound);
    // A selected button would swallow the next touch on the scene (the touch hub ignores presses
    // while the UI holds the selection), and the child's next touch is a person in the bar.
    EventSystem::SetSelectedGameObject(nullptr);
  });
}

void CharacterBarButton::Update() {
  if (auto image = GetComponent<Image>()) image->sprite = bar->isCharacterPanelOpen ? closeSprite : openSprite;
}
