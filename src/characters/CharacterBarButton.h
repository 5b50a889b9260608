#pragma once

#include <memory>

#include "characters/CharacterBarController.h"
#include "platform/audio/AudioClip.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Sprite.h"

// The look and sound of the character bar's button, on the button's object: it shows
// `openSprite` while the bar is closed and `closeSprite` while it is open (the picture says what a
// press does), and a press is heard as the bar sliding open or closed. A click leaves nothing
// selected, so the next touch reaches the scene.
class CharacterBarButton : public Component {
 public:
  Ref<CharacterBarController> bar;
  std::shared_ptr<Sprite> openSprite;
  std::shared_ptr<Sprite> closeSprite;
  std::shared_ptr<AudioClip> openSound;
  std::shared_ptr<AudioClip> closeSound;

  void Start() override;
  void Update() override;

  static void Fields(FieldList<CharacterBarButton>& f);
};
