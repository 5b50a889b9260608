#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "statics/LoadingSceneStatics.h"

// The loading screen: a timed bar that fills at LoadingTime per second, its percentage and a
// little bus riding along it; the frame after the bar is full it covers the screen and asks for
// the catalogue scene SceneNumber. When the leaving button asked for an advert, it shows one
// interstitial as the bar passes 20 %.
class LoadingScene : public Component, public LoadingSceneStatics {
 public:
  Ref<Image> LoadingBar;
  float LoadingTime = 0.6f;  // set to 0.6 before the first frame, whatever the scene says
  bool barFilled = false;
  Ref<Text> percentageText;
  Ref<GameObject> iconToMove;
  float startingPosition = 0;  // local x of the icon at progress 0
  float endingPosition = 0;    // local x of the icon at progress 1
  bool interstitialLoaded = false;

  // Set by a navigation button to its showAdNext just before it asks for the loading screen.
  static inline ProcessValue<bool> showVideoAd{false};
  // Calls of showRandomAd in this process.
  static inline ProcessValue<int> AdCount{0};

  // One step of the interstitial rotation: every fifth call Vungle, else odd calls Facebook and
  // even calls Lumo; clears showVideoAd.
  static void showRandomAd();

  void Start() override;
  void Update() override;

  static void Fields(FieldList<LoadingScene>& f);

 private:
  void goToNextScene();
};
