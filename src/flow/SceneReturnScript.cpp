/*
 * Records, in state shared through SceneReturnScriptStatics, which scene was entered and whether
 * its return button was clicked, and requests that scene's advert on entry.
 */
#include "flow/SceneReturnScript.h"

#include "monetisation/BrioAdsManager.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/UiActions.h"
#include "statics/SceneCatalogue.h"

REGISTER_COMPONENT(SceneReturnScript);
REGISTER_UI_ACTION(SceneReturnScript, ButtonClicked);

void SceneReturnScript::Fields(FieldList<SceneReturnScript>&) {}

void SceneReturnScript::Start() {
  BrioAdsManager::HideBannerAd();
  const std::string& active = SceneManager::activeSceneName();
  if (active == SceneCatalogue::kNames[2]) BrioAdsManager::showfb();
  else if (active == SceneCatalogue::kNames[4]) BrioAdsManager::showvungleAds();
  // Cleared on entry, so a click from an earlier visit does not count for this one.
  sceneExit = false;
  sceneName = active;
}

void SceneReturnScript::ButtonClicked() { sceneExit = true; }
