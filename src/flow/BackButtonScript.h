#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

class ContentCheck;

// The back key in a scene that goes back to `goToSceneName` directly: it saves and changes scene
// once, however long the key is held.
class BackButtonScript : public Component {
 public:
  std::string goToSceneName;
  bool stop = false;  // the back key has been handled

  void Update() override;

  static void Fields(FieldList<BackButtonScript>& f);
  // goToSceneName names a scene of the catalogue; one without a file yet is noted.
  static void CheckContent(ContentCheck& check);
};
