#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/Fields.h"

// The one way into the advert networks: Lumo, Vungle, and Facebook Audience Network through the
// cross-network facade. The first manager of the process initialises the networks before its
// first frame and shows the top banner; every other operation is static, so any component may ask
// for an interstitial, show or hide the banner, or send the player to the store page, without
// holding the manager. No network's answer is awaited.
class BrioAdsManager : public Component {
 public:
  // The network identifiers and the store package. Left empty in the scene (as the prefab leaves
  // them), they are taken from the service settings (content/settings/services.json) when the
  // manager is created, so no identifier lives in the program or the scenes.
  std::string PSLumoID;
  std::string PSVungleAd;
  std::string PSPlacementID;
  std::string GooglePackage;

  // Copies of the first manager's identifiers, used by the static operations.
  static inline ProcessValue<std::string> lumoAdsID;
  static inline ProcessValue<std::string> vungleAppID;
  static inline ProcessValue<std::string> vunglePlacementID;
  static inline ProcessValue<std::string> appURL;
  // Set once the networks have been initialised; never cleared while the process lives.
  static inline ProcessValue<bool> FirstTimeFlag{false};

  void Awake() override;
  // The initialisation, only for the first manager of the process: identifiers, Lumo if
  // supported, Vungle (logging "gameidf = " and its identifier) and its placement, the banner, a
  // Facebook interstitial, analytics.
  void Start() override;

  static void InitializeLumoAds();
  static void InitializevungleAds();
  static void loadVungleAd();
  // Plays the Vungle placement if an advert is available; otherwise nothing, no other network.
  static void showvungleAds();
  // The first of: the default Lumo placement if ready, the "video" placement if ready, showfb.
  static void ShowLumoAd();
  // Asks the facade for a Facebook Audience Network interstitial of the default placement.
  static void showfb();
  // Asks the facade for the Facebook Audience Network banner at the top, in the smart size.
  static void ShowBannerAd();
  // Asks the facade to hide the Facebook Audience Network banner of the default placement.
  static void HideBannerAd();
  // Opens the store application's page for `appURL` (market://details?id=...) once a grown-up
  // has passed the parental gate.
  static void RateUs();

  static void Fields(FieldList<BrioAdsManager>& f);
};
