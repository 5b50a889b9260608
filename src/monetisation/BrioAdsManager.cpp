/*
 * Starts the advert networks and forwards requests to them. Identifiers flow from the scene or the
 * service settings into the fields in Awake, and from there into process-wide copies in Start. The
 * static operations read only those copies, so they depend on the first manager's Start having
 * run.
 */
#include "monetisation/BrioAdsManager.h"

#include "monetisation/Analytics.h"
#include "monetisation/ParentalGate.h"
#include "platform/ads/CrossNetworkAds.h"
#include "platform/ads/LumoAds.h"
#include "platform/ads/VungleAds.h"
#include "platform/core/Debug.h"
#include "platform/net/ServiceSettings.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(BrioAdsManager);

void BrioAdsManager::Fields(FieldList<BrioAdsManager>& f) {
  f.Add("PSLumoID", &BrioAdsManager::PSLumoID)
      .Add("PSVungleAd", &BrioAdsManager::PSVungleAd)
      .Add("PSPlacementID", &BrioAdsManager::PSPlacementID)
      .Add("GooglePackage", &BrioAdsManager::GooglePackage);
}

void BrioAdsManager::Awake() {
  const ServiceSettings& settings = ServiceSettings::Current();
  // The pairs hold pointers, so the assignment writes into the manager's own fields. Each field is
  // decided separately: a value set in the scene wins, and only an empty one takes the configured
  // value.
  for (auto [field, configured] : {std::pair{&PSLumoID, &settings.lumoGameId}, std::pair{&PSVungleAd, &settings.vungleAppId},
                                   std::pair{&PSPlacementID, &settings.vunglePlacementId},
                                   std::pair{&GooglePackage, &settings.storePackage}})
    if (field->empty()) *field = *configured;
}

void BrioAdsManager::Start() {
  // A later manager, for example after a scene change, stops here, so its identifiers are not
  // copied and the networks are not initialised again.
  if (FirstTimeFlag) return;
  FirstTimeFlag = true;
  // The four copies must be made before the calls below, which take their identifiers from the
  // statics and not from the fields.
  lumoAdsID = PSLumoID;
  vungleAppID = PSVungleAd;
  vunglePlacementID = PSPlacementID;
  appURL = GooglePackage;
  InitializeLumoAds();
  InitializevungleAds();
  // Comes after the Vungle initialisation, since the placement is loaded through the SDK that call
  // sets up.
  loadVungleAd();
  ShowBannerAd();
  // Requested ahead of time for showfb, which asks for the same network and placement.
  CrossNetworkAds::Current().LoadInterstitial(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
  Analytics::init();
}

void BrioAdsManager::InitializeLumoAds() {
  LumoAds& lumo = LumoAds::Current();
  if (lumo.IsSupported()) lumo.Initialize(lumoAdsID, /*testMode=*/false);
}

void BrioAdsManager::InitializevungleAds() {
  Debug::Log("gameidf = " + vungleAppID);
  VungleAds::Current().Init(vungleAppID);
}

void BrioAdsManager::loadVungleAd() { VungleAds::Current().LoadAd(vunglePlacementID); }

void BrioAdsManager::showvungleAds() {
  VungleAds& vungle = VungleAds::Current();
  if (vungle.IsAdvertAvailable(vunglePlacementID)) vungle.PlayAd(vunglePlacementID);
}

void BrioAdsManager::ShowLumoAd() {
  LumoAds& lumo = LumoAds::Current();
  // Readiness is asked anew at each call. If only "video" is ready, that one is shown; if neither
  // is, the request passes to Facebook Audience Network, whose own readiness is not checked here.
  if (lumo.IsReady())
    lumo.Show();
  else if (lumo.IsReady("video"))
    lumo.Show("video");
  else
    showfb();
}

void BrioAdsManager::showfb() {
  CrossNetworkAds::Current().ShowInterstitial(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
}

void BrioAdsManager::ShowBannerAd() {
  CrossNetworkAds::Current().ShowBanner(AdNetwork::FacebookAudienceNetwork, BannerPosition::Top,
                                        BannerSize::SmartBanner);
}

void BrioAdsManager::HideBannerAd() {
  CrossNetworkAds::Current().HideBanner(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
}

// appURL is filled by the first manager's Start, so the address is complete only after that.
void BrioAdsManager::RateUs() { ParentalGate::OpenURL("market://details?id=" + appURL); }
