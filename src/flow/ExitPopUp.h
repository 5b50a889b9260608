#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// The yes/no question before the game quits, over a dark layer: the back key (unless the privacy
// page is shown) or the exit button opens it, yes quits, no puts back exactly the buttons it hid.
class ExitPopUp : public Component {
 public:
  Ref<GameObject> ExitPopBg;     // the pop-up with its yes and no buttons
  Ref<GameObject> blackTexture;  // the dark layer behind it
  std::vector<Ref<GameObject>> arrayOfButtonsToHide;
  Ref<GameObject> pp_Page;  // while it is shown the back key does nothing
  Ref<AudioSource> buttonAudioSource;
  std::shared_ptr<AudioClip> buttonClickSound;

  void Start() override;
  void Update() override;
  // Bound to the exit button; the back key does the same.
  void OpenPopUp();
  void YesButton();
  void NoButton();

  static void Fields(FieldList<ExitPopUp>& f);
};
