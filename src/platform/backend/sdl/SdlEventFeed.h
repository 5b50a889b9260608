#pragma once
#include <SDL2/SDL_events.h>

#include <optional>

// Turns SDL's mouse, finger and key events into the input layer's feed. The mouse (left button)
// and the first finger on a touch screen both drive the primary pointer; fingers that go down
// while another is on the screen are ignored, and so is the mouse while a finger is down.
// Escape and the phone's back key are the back key. Positions become drawable pixels with y
// upwards.
class SdlEventFeed {
 public:
  // The drawable's size and the window's, in their own units (they differ on dense screens).
  void SetSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
  // True when the event was input and has been fed.
  bool Handle(const SDL_Event& event);
  // Ends a held press without a release (the window lost the focus).
  void Cancel();

 private:
  struct Finger {
    SDL_TouchID touch;
    SDL_FingerID finger;
  };
  SDL_FPoint FromWindow(int x, int y) const;
  SDL_FPoint FromTouch(float x, float y) const;
  bool IsTracked(const SDL_TouchFingerEvent& e) const;

  float drawableWidth_ = 1280, drawableHeight_ = 720;
  float scaleX_ = 1, scaleY_ = 1;
  std::optional<Finger> finger_;
  bool mouseDown_ = false;
};
