#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneInstance.h"

// The screen fader's numbers (the fader draws in flow/), here so that the doors (props/), built
// before it, can start the leave-scene sequence: the current fader, its speed and its direction.
// ScreenFader derives from this class, so its `instance` has this type; a Ref needs a component.
class ScreenFaderStatics : public Component {
 public:
  // The fader of the current scene; each fader stores itself here when it is created.
  static inline SceneInstance<ScreenFaderStatics> instance;

  // Opacity change per second of frame time, in every GUI pass; also the seconds of real time a
  // leaving component waits before it asks for the loading screen.
  float FadingSpeed = 0.8f;
  // Current opacity: 0 transparent, 1 covering the screen.
  float a = 1;
  // Depth of the GUI drawing; lower depths draw in front.
  int Depth = -1000;
  // -1 uncovers, +1 covers.
  int FadingDirection = -1;

  // Every caller passes 1 (start covering); a refused scene change passes -1 (uncover again).
  void sceneLoaded(int direction) { FadingDirection = direction; }
};
