/*
 * Leaves for a scene chosen by catalogue number: a click plays an optional burst, then a coroutine
 * fades and saves where needed, waits, and hands over to the loading screen. The leaving_ flag
 * blocks further clicks until that hand-over is refused.
 */
#include "flow/GoToNextSceneScript.h"

#include "flow/LoadingScene.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/ui/Button.h"
#include "statics/SceneCatalogue.h"
#include "statics/ScreenFaderStatics.h"
#include "statics/StateSaverAndLoaderStatics.h"

REGISTER_COMPONENT(GoToNextSceneScript);

void GoToNextSceneScript::Fields(FieldList<GoToNextSceneScript>& f) {
  f.Add("sceneNumber", &GoToNextSceneScript::sceneNumber)
      .Add("showAdNext", &GoToNextSceneScript::showAdNext)
      .Add("hit", &GoToNextSceneScript::hit);
}

void GoToNextSceneScript::CheckContent(ContentCheck& check) {
  for (GoToNextSceneScript* button : check.Components<GoToNextSceneScript>()) {
    std::string target = SceneCatalogue::Name(button->sceneNumber);
    if (target.empty())
      check.Fault(*button, "sceneNumber", std::to_string(button->sceneNumber) + " is no catalogue number (0 to 6)");
    else if (!SceneManager::CanLoad(target))
      check.Note(*button, "sceneNumber", "'" + target + "' has no scene file yet: the button stays inert");
  }
}

void GoToNextSceneScript::Start() {
  Ref<Button> button = GetComponent<Button>();
  button->onClick.AddListener(this, [this] { GoToNextScene(); });
  // A number whose scene does not exist leaves the button visible but unresponsive.
  if (!SceneCatalogue::Exists(sceneNumber)) button->interactable = false;
}

void GoToNextSceneScript::GoToNextScene() {
  if (leaving_) return;
  leaving_ = true;
  if (ParticleSystem* burst = hit.get()) burst->Play();
  StartCoroutine(Leave());
}

Routine GoToNextSceneScript::Leave() {
  const std::string& active = SceneManager::activeSceneName();
  // In catalogue scenes 0 and 6 there is neither a fade nor a save, yet the wait below still
  // applies.
  if (active != SceneCatalogue::kNames[0] && active != SceneCatalogue::kNames[6]) {
    ScreenFaderStatics::instance->sceneLoaded(1);
    StateSaverAndLoaderStatics::SaveTheStateIfAny();
  }
  // FadingSpeed is used as a number of seconds, counted in real time so that a paused or slowed
  // game clock does not hold up the change.
  co_await WaitForSecondsRealtime{ScreenFaderStatics::instance->FadingSpeed};
  // Handed over before LoadScene is called, so the choice is in place when loading begins.
  LoadingScene::showVideoAd = showAdNext;
  if (!LoadingScene::LoadScene(sceneNumber)) leaving_ = false;
}
