#pragma once
#include <memory>
#include <string>

// The engine vendor's video-advert service. Main loop only; adverts are drawn by the service.
class LumoAds {
 public:
  virtual ~LumoAds() = default;

  virtual bool IsSupported() = 0;  // whether the service works on this device
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady() = 0;  // the default placement
  virtual bool IsReady(const std::string& placementId) = 0;
  virtual void Show() = 0;  // the default placement
  virtual void Show(const std::string& placementId) = 0;

  // The implementation in use: the local stand-in unless one was set; a process-state reset
  // returns to a fresh stand-in.
  static LumoAds& Current();
  static void SetCurrent(std::unique_ptr<LumoAds> implementation);
};
