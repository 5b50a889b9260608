#pragma once

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "statics/SceneReturnScriptStatics.h"

// The return from the bank, the office or the bathroom: its button's click marks the return so
// that the door that leads back in closes behind the child in the street. When its scene starts
// it hides the banner, asks for the bank's (Facebook) or the bathroom's (Vungle) interstitial,
// clears the mark and notes the scene's name.
class SceneReturnScript : public Component, public SceneReturnScriptStatics {
 public:
  void Start() override;
  // Bound to the return button's click.
  void ButtonClicked();

  static void Fields(FieldList<SceneReturnScript>& f);
};
