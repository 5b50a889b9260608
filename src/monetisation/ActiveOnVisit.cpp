/*
 * Counts the creations of its object by scene name and object path, and deactivates the object
 * unless the count equals visit.
 */
#include "monetisation/ActiveOnVisit.h"

#include "platform/core/SceneManager.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(ActiveOnVisit);

void ActiveOnVisit::Fields(FieldList<ActiveOnVisit>& f) { f.Add("visit", &ActiveOnVisit::visit); }

void ActiveOnVisit::Awake() {
  // A new key begins at 0, so the first count is 1. Objects with the same path in one scene share
  // a count.
  const int start = ++starts[SceneManager::activeSceneName() + "/" + gameObject()->path()];
  if (start != visit) gameObject()->SetActive(false);
}
