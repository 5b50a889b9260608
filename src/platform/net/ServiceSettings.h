#pragma once
#include <string>
#include <vector>

// Identifiers of the outside services and the promotion server, and how the local stand-in
// networks behave, read from content/settings/services.json; none is built into the program.
// Every key is optional.
struct ServiceSettings {
  std::string applicationIdentifier = "com.playtown.game";  // application.identifier
  std::string storePackage;                                 // application.storePackage
  std::string storeWebsite;                                 // application.storeWebsite, base URL
  std::string promotionServer;                              // promotion.server, base URL
  std::string lumoGameId;                                   // lumo.gameId
  std::string vungleAppId;                                  // vungle.appId
  std::string vunglePlacementId;                            // vungle.placementId

  // The stand-in networks in test mode (testAdverts.*). Their calls are made and recorded
  // whatever these say; `show` decides whether a person sees their test adverts.
  bool testAdvertsShown = true;          // testAdverts.show
  bool lumoSupported = true;             // testAdverts.lumoSupported
  std::vector<std::string> lumoReady;    // testAdverts.lumoReady: ready placements, "default" the default one
  bool vungleFill = false;               // testAdverts.vungleFill: a loaded placement becomes available
  bool facebookFill = false;             // testAdverts.facebookFill: interstitial loads and banners fill

  // The settings in force; the default file is read at the first call after process start.
  static const ServiceSettings& Current();
  // Replaces the settings in force with the file at `path`. A missing or bad file (unknown key,
  // value of the wrong type) logs one line naming the file, the key and the reason, and changes
  // nothing.
  static bool Load(const std::string& path);
  static std::string DefaultPath();
};
