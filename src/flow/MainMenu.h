#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/Fields.h"

// The main menu's entrance and its privacy page. Before the first frame it fixes the camera's
// aspect to 85:48, starts the menu music (stopping any other) and runs the entrance: the greeter
// walks to its place in 1.5 s and starts waving, the title slides in in 1 s, the play button
// fades in in 0.5 s and then pulses and takes clicks, 3 s after the start.
class MainMenu : public Component {
 public:
  Ref<GameObject> title;
  Ref<GameObject> character;  // carries an animator, disabled until it has arrived
  Ref<GameObject> button;     // the play button: a UI button, image and animator
  // The menu's music object kept alive across scene loads.
  static inline ProcessValue<Ref<GameObject>> bgMusic;
  Ref<GameObject> bgMusicInstance;
  Ref<GameObject> privacyPolicy;
  Ref<GameObject> exit;
  Ref<GameObject> ppbutton;  // the privacy button: a UI button and an animator
  bool opened = false;       // the privacy page is shown

  void Start() override;
  // Bound to the buttons that leave the menu: the play and privacy buttons turn inert and still.
  void click();
  // Bound to the privacy button and the page's close button: shows or hides the page, hiding or
  // showing the play, privacy and exit buttons.
  void OnClickPP();

  static void Fields(FieldList<MainMenu>& f);

 private:
  bool leaving_ = false;  // click() ran: the entrance's end leaves the play button inert
};
