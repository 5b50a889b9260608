#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/SceneInstance.h"
#include "platform/reflect/Fields.h"

class Image;

// Asks the player to rate the game in the store, each time its scene starts, unless the game has
// been rated ("IsWeRated" in the settings) or the device is offline. The dimmer fades in, then the
// pop-up shows and the game pauses (time scale 0) until one of its two buttons is pressed. "Rate"
// first asks a grown-up (ParentalGate): passed, the game is marked rated and the store opens;
// failed, it acts as "Later".
class RateUsScript : public Component {
 public:
  static inline SceneInstance<RateUsScript> instance;

  Ref<Image> blackTexture;      // full-screen dimmer; blocks touches while the prompt is open
  Ref<GameObject> rateUsPopUp;  // its buttons are bound to rateUsButton and WillRateUsLaterButton

  static constexpr const char* kRatedKey = "IsWeRated";

  void Awake() override;
  void Start() override;

  void ShowRateUsPopUp();
  void rateUsButton();
  void WillRateUsLaterButton();
  void HideRateUs();

  static void Fields(FieldList<RateUsScript>& f);
};
