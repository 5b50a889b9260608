#pragma once

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"
#include "platform/routine/Routine.h"

class ContentCheck;

// A button that leaves through the loading screen for catalogue scene `sceneNumber`: outside
// the menu and darts it covers the screen and saves first; it always waits the fader's
// FadingSpeed in real time, then hands showAdNext to the loading screen. One click leaves once;
// a button whose scene the content does not hold yet stays inert.
class GoToNextSceneScript : public Component {
 public:
  int sceneNumber = 0;
  bool showAdNext = false;
  Ref<ParticleSystem> hit;  // played at the click; may be absent

  void Start() override;

  static void Fields(FieldList<GoToNextSceneScript>& f);
  // sceneNumber names a catalogue scene; one without a file yet is noted.
  static void CheckContent(ContentCheck& check);

 private:
  void GoToNextScene();
  Routine Leave();

  bool leaving_ = false;
};
