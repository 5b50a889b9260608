#pragma once

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// Hides the banner when its scene starts, for a play scene that has no other component doing so.
class SelectionScene : public Component {
 public:
  void Start() override;

  static void Fields(FieldList<SelectionScene>& f);
};
