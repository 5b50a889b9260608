/*
 * Start goes straight to ShowRateUsPopUp, which fades the dimmer in and, once that is done, shows
 * the pop-up and stops time. Both answers end in HideRateUs, which does not touch the time scale,
 * so each path sets it back to 1 before calling it.
 */
#include "monetisation/RateUsScript.h"

#include "monetisation/BrioAdsManager.h"
#include "monetisation/ParentalGate.h"
#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiTween.h"

REGISTER_COMPONENT(RateUsScript);
REGISTER_UI_ACTION(RateUsScript, rateUsButton);
REGISTER_UI_ACTION(RateUsScript, WillRateUsLaterButton);

void RateUsScript::Fields(FieldList<RateUsScript>& f) {
  f.Add("blackTexture", &RateUsScript::blackTexture).Add("rateUsPopUp", &RateUsScript::rateUsPopUp);
}

void RateUsScript::Awake() { instance.Set(this); }

void RateUsScript::Start() { ShowRateUsPopUp(); }

void RateUsScript::ShowRateUsPopUp() {
  if (SettingsStore::GetInt(kRatedKey) != 0) return;
  if (Reachability::Current() == NetworkReachability::NotReachable) return;
  // Touches are blocked from the start of the fade, before the pop-up is there to take them.
  blackTexture->raycastTarget = true;
  TweenColor(blackTexture.get(), {1, 1, 1, 0.5f}, 0.5f).OnComplete(this, [this] {
    rateUsPopUp->SetActive(true);
    Time::timeScale = 0;
  });
}

void RateUsScript::rateUsButton() {
  // Until the gate answers, nothing here changes: the pop-up stays up and the game stays paused.
  ParentalGate::Ask(
      this,
      [this] {
        Time::timeScale = 1;
        // Set once the grown-up passes, whether or not a rating follows; from then on
        // ShowRateUsPopUp returns early.
        SettingsStore::SetInt(kRatedKey, 1);
        BrioAdsManager::RateUs();
        HideRateUs();
      },
      [this] { WillRateUsLaterButton(); });
}

void RateUsScript::WillRateUsLaterButton() {
  Time::timeScale = 1;
  HideRateUs();
}

void RateUsScript::HideRateUs() {
  blackTexture->raycastTarget = false;
  TweenColor(blackTexture.get(), {1, 1, 1, 0}, 0.5f);
  rateUsPopUp->SetActive(false);
}
