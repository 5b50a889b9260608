#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/Fields.h"

// The one way into the advert networks. Every operation is static, so any component may ask for
// an interstitial or show or hide the top banner without holding the manager.
class BrioAdsManager : public Component {
 public:
  static inline ProcessValue<std::string> lumoAdsID;
  static inline ProcessValue<std::string> vungleAppID;
  static inline ProcessValue<std::string> vunglePlacementID;
  static inline ProcessValue<std::string> appURL;
  static inline ProcessValue<bool> FirstTimeFlag{false};

  // A Vungle interstitial of `vunglePlacementID` when one is loaded; otherwise nothing at all.
  static void showvungleAds();
  // The default Lumo placement if ready, else the "video" placement if ready, else showfb().
  static void ShowLumoAd();
  // Asks the facade for a Facebook Audience Network interstitial of the default placement.
  static void showfb();
  // Asks the facade for the Facebook Audience Network banner at the top, in the smart size.
  static void ShowBannerAd();
  // Asks the facade to hide the Facebook Audience Network banner of the default placement.
  static void HideBannerAd();

  static void Fields(FieldList<BrioAdsManager>& f);
};
