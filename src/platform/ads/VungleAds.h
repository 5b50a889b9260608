#pragma once
#include <memory>
#include <string>

// The Vungle advert network. Main loop only; adverts are drawn by the network.
class VungleAds {
 public:
  virtual ~VungleAds() = default;

  virtual void Init(const std::string& appId) = 0;
  virtual void LoadAd(const std::string& placementId) = 0;
  virtual bool IsAdvertAvailable(const std::string& placementId) = 0;
  virtual void PlayAd(const std::string& placementId) = 0;

  // The implementation in use: the local stand-in unless one was set; a process-state reset
  // returns to a fresh stand-in.
  static VungleAds& Current();
  static void SetCurrent(std::unique_ptr<VungleAds> implementation);
};
