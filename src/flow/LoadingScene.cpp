/*
 * Takes the player from one scene to another by way of a loading screen with a timed bar.
 * LoadScene, called from the scene being left, stores the target number in SceneNumber and opens
 * the loading scene; there Start resets the bar, Update advances it, and goToNextScene turns the
 * stored number back into a scene name. The number therefore has to be stored before the loading
 * scene runs. showVideoAd travels the same way and counts only if it is set before the bar reaches
 * 20 %.
 */
#include "flow/LoadingScene.h"

#include <cmath>

#include "monetisation/BrioAdsManager.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/reflect/ComponentRegistry.h"
#include "statics/SceneCatalogue.h"
#include "statics/ScreenFaderStatics.h"

REGISTER_COMPONENT(LoadingScene);

void LoadingScene::Fields(FieldList<LoadingScene>& f) {
  f.Add("LoadingBar", &LoadingScene::LoadingBar)
      .Add("LoadingTime", &LoadingScene::LoadingTime)
      .Add("barFilled", &LoadingScene::barFilled)
      .Add("percentageText", &LoadingScene::percentageText)
      .Add("iconToMove", &LoadingScene::iconToMove)
      .Add("startingPosition", &LoadingScene::startingPosition)
      .Add("endingPosition", &LoadingScene::endingPosition)
      .Add("interstitialLoaded", &LoadingScene::interstitialLoaded);
}

bool LoadingSceneStatics::LoadScene(int sceneNumber) {
  // Asking for a scene the content lacks would end on a loading screen that leads nowhere; the
  // target asked for before stays.
  if (!SceneCatalogue::Exists(sceneNumber) || !SceneManager::CanLoad(SceneCatalogue::kLoadingScene)) {
    std::string target = SceneCatalogue::Name(sceneNumber);
    Debug::Log("Scene " + std::to_string(sceneNumber) + (target.empty() ? "" : " ('" + target + "')") +
               " is not in the content: staying in '" + SceneManager::activeSceneName() + "'");
    // The caller may already have started covering the screen, so a refusal uncovers it again. The
    // fader is looked up with a check here, because this can run from a scene that holds none.
    if (ScreenFaderStatics* fader = ScreenFaderStatics::instance.get()) fader->sceneLoaded(-1);
    return false;
  }
  SceneNumber = sceneNumber;
  SceneManager::LoadScene(SceneCatalogue::kLoadingScene);
  return true;
}

// The count goes up before it is tested, so the first call is number 1. Calls 1 to 5 give
// Facebook, Lumo, Facebook, Lumo, Vungle; call 10 is even, but the test for five comes first and
// makes it Vungle.
void LoadingScene::showRandomAd() {
  showVideoAd = false;
  ++AdCount;
  if (AdCount % 5 == 0) {
    Debug::Log(".....................Vungle Interstitial Showed.....................");
    BrioAdsManager::showvungleAds();
  } else if (AdCount % 2 == 1) {
    Debug::Log(".....................Facebook Interstitial Showed.....................");
    BrioAdsManager::showfb();
  } else {
    Debug::Log(".....................Lumo Interstitial Showed.....................");
    BrioAdsManager::ShowLumoAd();
  }
}

void LoadingScene::Start() {
  LoadingBar->SetFillAmount(0);
  interstitialLoaded = false;
  barFilled = false;
  // At 0.6 per second the bar needs about 1.67 s to fill and passes 20 % after about 0.33 s.
  LoadingTime = 0.6f;
}

void LoadingScene::Update() {
  float fill = LoadingBar->fillAmount();
  if (fill < 1) {
    LoadingBar->SetFillAmount(fill + LoadingTime * Time::deltaTime);
    if (LoadingBar->fillAmount() * 100 >= 20 && !interstitialLoaded) {
      // Set whether or not an advert was asked for, so the 20 % step is taken once per loading
      // screen.
      interstitialLoaded = true;
      // A natural break: the child is watching the bar, not playing.
      if (showVideoAd) showRandomAd();
    }
  } else if (!barFilled) {
    // The bar stays full in later frames; without this mark each of them would ask for the next
    // scene again.
    barFilled = true;
    ScreenFaderStatics::instance->sceneLoaded(1);
    goToNextScene();
  }
  fill = LoadingBar->fillAmount();
  if (GameObject* icon = iconToMove.get()) {
    Vector3 at = icon->transform.localPosition();
    // Linear between the two ends: from -300 to 300, a fill of 0.25 puts the icon at x = -150. Its
    // y is kept and its z becomes 0.
    icon->transform.SetLocalPosition({startingPosition + fill * (endingPosition - startingPosition), at.y, 0});
  }
  percentageText->text = "Loading: " + std::to_string(std::lround(fill * 100)) + "%";
}

void LoadingScene::goToNextScene() {
  Debug::Log(".....................Loading The Desired Scene.....................");
  std::string target = SceneCatalogue::Name(SceneNumber);
  if (target.empty() || !SceneManager::CanLoad(target)) {
    // Only a loading screen opened by name gets here (LoadScene refuses such a number): it stays,
    // with its full bar, uncovered rather than black.
    Debug::Log("Scene " + std::to_string(SceneNumber.get()) + (target.empty() ? "" : " ('" + target + "')") +
               " is not in the content: staying on the loading screen");
    ScreenFaderStatics::instance->sceneLoaded(-1);
    return;
  }
  SceneManager::LoadScene(target);
}
