#pragma once

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// The one way into the advert networks. Every operation is static, so any component may show or
// hide the top banner without holding the manager.
class BrioAdsManager : public Component {
 public:
  // Asks the facade for the Facebook Audience Network banner at the top, in the smart size.
  static void ShowBannerAd();
  // Asks the facade to hide the Facebook Audience Network banner of the default placement.
  static void HideBannerAd();

  static void Fields(FieldList<BrioAdsManager>& f);
};
