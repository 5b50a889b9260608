#pragma once

#include <memory>

#include "platform/reflect/Fields.h"
#include "platform/render/Sprite.h"
#include "statics/ScreenFaderStatics.h"

class ContentCheck;

// Draws FadingTexture over the whole screen at opacity `a`, in the immediate-mode GUI. In every
// GUI pass (two a frame) `a` moves by FadingDirection × FadingSpeed × frame time, so a scene
// starts covered and uncovers in 0.625 s at the default speed; once a leaving component or the
// loading screen starts covering, the screen stays covered until the scene is replaced.
class ScreenFader : public ScreenFaderStatics {
 public:
  std::shared_ptr<Sprite> FadingTexture;

  void Awake() override { instance.Set(this); }
  void OnGUI() override;
  // Starts covering, for scene data to bind to a button that leaves where the leave-scene
  // sequence does not fade (the darts' home button), so that the way out still darkens.
  void Cover() { sceneLoaded(1); }

  static void Fields(FieldList<ScreenFader>& f);
  // Every scene of the catalogue and the loading scene holds exactly one fader: the leave-scene
  // sequence and the loading screen use it without looking.
  static void CheckContent(ContentCheck& check);
};
