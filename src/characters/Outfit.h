#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

class ContentCheck;

// One outfit of a character (an entry of its arrayOfDress): overlay pictures that sit on the
// body pieces they cover, as their children, so every pose moves them with the body. They are
// shown while the outfit's own object is active: the pieces are written inactive, and the outfit
// switches them on when it is enabled and off when it is disabled.
class Outfit : public Component {
 public:
  std::vector<Ref<GameObject>> pieces;

  void OnEnable() override;
  void OnDisable() override;

  static void Fields(FieldList<Outfit>& f);
  static void CheckContent(ContentCheck& check);

 private:
  void Show(bool shown);
};
