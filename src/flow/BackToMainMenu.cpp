#include "flow/BackToMainMenu.h"

#include "flow/LoadingScene.h"
#include "monetisation/BrioAdsManager.h"
#include "platform/input/Input.h"
#include "platform/reflect/ComponentRegistry.h"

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
  LoadingScene::LoadScene(0);
}
