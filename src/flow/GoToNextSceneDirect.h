#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/Fields.h"
#include "platform/routine/Routine.h"

class ContentCheck;

// A button that changes to the scene `nextSceneName` directly, without the fader or the
// loading screen: a click sound, the optional save, its buttons hidden, the splash closing, the
// optional interstitial, then the change 2 s later. It works once per scene visit.
class GoToNextSceneDirect : public Component {
 public:
  std::vector<Ref<GameObject>> arrayOfButtonsToHide;
  std::string nextSceneName;
  bool showAdNext = false;
  bool isUseSaving = true;
  bool stop = false;  // used: further clicks are ignored

  // Interstitial requests of these buttons in this process, shared by all of them.
  static inline ProcessValue<int> AdsCount{0};
  // One step of their rotation: every fifth request Vungle, else odd ones Facebook, even ones Lumo.
  static void ShowAds();

  void Start() override;

  static void Fields(FieldList<GoToNextSceneDirect>& f);
  // nextSceneName names a scene of the catalogue; one without a file yet is noted.
  static void CheckContent(ContentCheck& check);

 private:
  void GoToNextScene();
  Routine ChangeScene();
};
