#include "flow/BackToMainMenu.h"

#include "flow/LoadingScene.h"
#include "monetisation/BrioAdsManager.h"
#include "platform/input/Input.h"
#include "platform/reflect/ComponentRegistry.h"
#include "statics/StateSaverAndLoaderStatics.h"

REGISTER_COMPONENT(BackToMainMenu);

void BackToMainMenu::Fields(FieldList<BackToMainMenu>&) {}

void BackToMainMenu::Start() { BrioAdsManager::HideBannerAd(); }

void BackToMainMenu::Update() {
  if (!Input::GetBackKey()) {
    handled_ = false;
    return;
  }
  if (handled_) return;
  handled_ = true;
  BrioAdsManager::ShowBannerAd();
  // What the child did in the scene is kept, as on every other way out of it.
  StateSaverAndLoaderStatics::SaveTheStateIfAny();
  LoadingScene::LoadScene(0);
}
