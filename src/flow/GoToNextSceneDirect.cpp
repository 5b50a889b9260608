/*
 * Turns a button click into a delayed scene change: the click does everything visible and audible
 * at once, and a coroutine makes the change after a wait. The stop flag covers the whole stretch
 * and is released only if the target cannot be loaded, in which case the hidden buttons and the
 * splash are brought back too.
 */
#include "flow/GoToNextSceneDirect.h"

#include "audio/SoundManager.h"
#include "flow/SplashController.h"
#include "monetisation/BrioAdsManager.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/ui/Button.h"
#include "statics/SceneCatalogue.h"
#include "statics/StateSaverAndLoaderStatics.h"

REGISTER_COMPONENT(GoToNextSceneDirect);

void GoToNextSceneDirect::Fields(FieldList<GoToNextSceneDirect>& f) {
  f.Add("arrayOfButtonsToHide", &GoToNextSceneDirect::arrayOfButtonsToHide)
      .Add("nextSceneName", &GoToNextSceneDirect::nextSceneName)
      .Add("showAdNext", &GoToNextSceneDirect::showAdNext)
      .Add("isUseSaving", &GoToNextSceneDirect::isUseSaving)
      .Add("stop", &GoToNextSceneDirect::stop);
}

void GoToNextSceneDirect::CheckContent(ContentCheck& check) {
  for (GoToNextSceneDirect* button : check.Components<GoToNextSceneDirect>()) {
    if (!SceneCatalogue::Contains(button->nextSceneName))
      check.Fault(*button, "nextSceneName", "'" + button->nextSceneName + "' is no scene of the catalogue");
    else if (!SceneManager::CanLoad(button->nextSceneName))
      check.Note(*button, "nextSceneName", "'" + button->nextSceneName + "' has no scene file yet");
  }
}

void GoToNextSceneDirect::ShowAds() {
  // The count rises before it is tested, so the first request is number 1. Requests 1 to 5 go to
  // showfb, ShowLumoAd, showfb, ShowLumoAd and showvungleAds. The test for five comes first
  // because 5 is also odd and 10 is also even.
  ++AdsCount;
  if (AdsCount % 5 == 0) BrioAdsManager::showvungleAds();
  else if (AdsCount % 2 == 1) BrioAdsManager::showfb();
  else BrioAdsManager::ShowLumoAd();
}

void GoToNextSceneDirect::Start() {
  GetComponent<Button>()->onClick.AddListener(this, [this] { GoToNextScene(); });
}

void GoToNextSceneDirect::GoToNextScene() {
  if (stop) return;
  // Set before anything else, so a second click during the 2 s wait cannot save again, count
  // another ad or start a second change.
  stop = true;
  SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
  if (isUseSaving) StateSaverAndLoaderStatics::SaveTheStateIfAny();
  for (auto& button : arrayOfButtonsToHide)
    if (button) button->SetActive(false);
  // The splash is optional: with no instance the change goes ahead without it.
  if (SplashController* splash = SplashController::instance.get()) splash->CloseSplash();
  if (showAdNext) ShowAds();
  StartCoroutine(ChangeScene());
}

Routine GoToNextSceneDirect::ChangeScene() {
  co_await WaitForSeconds{2};
  if (SceneManager::CanLoad(nextSceneName)) {
    SceneManager::LoadScene(nextSceneName);
    co_return;
  }
  // Stay where the child is, with everything shown and usable again, never behind a closed splash.
  Debug::Log("Scene '" + nextSceneName + "' is not in the content: staying in '" + SceneManager::activeSceneName() + "'");
  for (auto& button : arrayOfButtonsToHide)
    if (button) button->SetActive(true);
  if (SplashController* splash = SplashController::instance.get()) splash->OpenSplash();
  // Released last, after the buttons and the splash are restored, so the button can be tried
  // again.
  stop = false;
}
