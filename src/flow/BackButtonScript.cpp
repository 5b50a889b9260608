/*
 * Waits for the back key, saves the state of the current scene and loads the named one, provided
 * that scene can be loaded.
 */
#include "flow/BackButtonScript.h"

#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "statics/SceneCatalogue.h"
#include "statics/StateSaverAndLoaderStatics.h"

REGISTER_COMPONENT(BackButtonScript);

void BackButtonScript::Fields(FieldList<BackButtonScript>& f) {
  f.Add("goToSceneName", &BackButtonScript::goToSceneName).Add("stop", &BackButtonScript::stop);
}

void BackButtonScript::CheckContent(ContentCheck& check) {
  for (BackButtonScript* back : check.Components<BackButtonScript>()) {
    // An unknown name is a fault, while a catalogue scene that cannot be loaded yet is only a
    // note.
    if (!SceneCatalogue::Contains(back->goToSceneName))
      check.Fault(*back, "goToSceneName", "'" + back->goToSceneName + "' is no scene of the catalogue");
    else if (!SceneManager::CanLoad(back->goToSceneName))
      check.Note(*back, "goToSceneName", "'" + back->goToSceneName + "' has no scene file yet");
  }
}

void BackButtonScript::Update() {
  if (!Input::GetBackKeyDown() || stop) return;
  if (!SceneManager::CanLoad(goToSceneName)) {
    Debug::Log("Scene '" + goToSceneName + "' is not in the content: staying in '" + SceneManager::activeSceneName() + "'");
    return;
  }
  // Set only once the target is known to load, so a refused press leaves the key working. Saving
  // comes before the load, while the current scene is still the active one.
  stop = true;
  StateSaverAndLoaderStatics::SaveTheStateIfAny();
  SceneManager::LoadScene(goToSceneName);
}
