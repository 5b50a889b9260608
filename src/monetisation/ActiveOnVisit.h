#pragma once
#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/Fields.h"

// Keeps its object in one start of its scene per run of the game: the `visit`-th time the scene
// holding it starts (1 the first). At every other start the object is deactivated as it is
// created, so its components never start. Scene designers put it first on the root of a grown-up
// prompt (the rate-us prompt, the promotion banner) to offer it once per start of the game, at a
// break rather than as the game opens.
class ActiveOnVisit : public Component {
 public:
  int visit = 1;

  void Awake() override;

  static void Fields(FieldList<ActiveOnVisit>& f);

 private:
  // Starts so far, by scene name and object path.
  static inline ProcessValue<std::map<std::string, int>> starts;
};
