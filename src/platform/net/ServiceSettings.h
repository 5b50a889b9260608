#pragma once
#include <string>

// Identifiers of the outside services and the promotion server, read from
// content/settings/services.json; none is built into the program. Every key is optional.
struct ServiceSettings {
  std::string applicationIdentifier = "com.playtown.game";  // application.identifier
  std::string storePackage;                                 // application.storePackage
  std::string promotionServer;                              // promotion.server, base URL
  std::string lumoGameId;                                   // lumo.gameId
  std::string vungleAppId;                                  // vungle.appId
  std::string vunglePlacementId;                            // vungle.placementId

  // The settings in force; the default file is read at the first call after process start.
  static const ServiceSettings& Current();
  // Replaces the settings in force with the file at `path`. A missing or bad file (unknown key,
  // value not a string) logs one line naming the file, the key and the reason, and changes nothing.
  static bool Load(const std::string& path);
  static std::string DefaultPath();
};
