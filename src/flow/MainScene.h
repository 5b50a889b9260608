#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/Fields.h"

// A play scene's background music: when the scene is created the music still playing from an
// earlier scene stops, the menu's included, and this scene's music object is kept alive across
// loads, so it plays on through the loading screen until a scene with music of its own starts.
class MainScene : public Component {
 public:
  // The play scenes' music object kept alive across scene loads.
  static inline ProcessValue<Ref<GameObject>> BgMusic;
  Ref<GameObject> bgMusicInstance;  // this scene's music object, a root of the scene

  void Awake() override;
  void Start() override;

  // Destroys the music object of the play scenes and the menu's: one background music at a time.
  static void StopBackgroundMusic();

  static void Fields(FieldList<MainScene>& f);
};
