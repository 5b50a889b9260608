#pragma once
#include <memory>
#include <string>

enum class AdNetwork { FacebookAudienceNetwork };
enum class BannerPosition { Top, Bottom };
enum class BannerSize { SmartBanner };  // adapts its width to the screen

// The cross-network advertising facade, through which Facebook Audience Network interstitials
// and banners are shown. Main loop only; whether an advert appears is the facade's matter.
class CrossNetworkAds {
 public:
  static constexpr const char* kDefaultPlacement = "default";

  virtual ~CrossNetworkAds() = default;

  virtual void LoadInterstitial(AdNetwork network, const std::string& placement) = 0;
  virtual void ShowInterstitial(AdNetwork network, const std::string& placement) = 0;
  virtual void ShowBanner(AdNetwork network, BannerPosition position, BannerSize size) = 0;
  virtual void HideBanner(AdNetwork network, const std::string& placement) = 0;

  // The implementation in use: the local stand-in unless one was set; a process-state reset
  // returns to a fresh stand-in.
  static CrossNetworkAds& Current();
  static void SetCurrent(std::unique_ptr<CrossNetworkAds> implementation);
};
