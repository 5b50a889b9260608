#pragma once

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// The back key in a play scene that goes home: it shows the banner again, saves the scene (when
// it has a saver) and leaves for the main menu through the loading screen, without a fade. A
// press leaves once, however long the key is held.
class BackToMainMenu : public Component {
 public:
  void Start() override;
  void Update() override;

  static void Fields(FieldList<BackToMainMenu>& f);

 private:
  bool handled_ = false;  // this press of the key has asked for the menu
};
