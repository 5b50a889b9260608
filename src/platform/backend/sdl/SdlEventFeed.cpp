/*
 * Reduces mouse, finger and key events to one pointer and one back key for Input. Handle lets a
 * press through only when neither the mouse nor a finger holds the pointer, and finger_ and
 * mouseDown_ remember which of them does until its release or Cancel. SetSizes supplies the scale
 * that both position conversions use, so it has to be called again whenever the window or drawable
 * changes size.
 */
#include "platform/backend/sdl/SdlEventFeed.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace {
Vector2 V(SDL_FPoint p) { return {p.x, p.y}; }
}  // namespace

void SdlEventFeed::SetSizes(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
  // Sizes are held to at least 1, so a window reported as 0 wide cannot cause a division by zero.
  drawableWidth_ = static_cast<float>(std::max(drawableWidth, 1));
  drawableHeight_ = static_cast<float>(std::max(drawableHeight, 1));
  scaleX_ = drawableWidth_ / static_cast<float>(std::max(windowWidth, 1));
  scaleY_ = drawableHeight_ / static_cast<float>(std::max(windowHeight, 1));
}

SDL_FPoint SdlEventFeed::FromWindow(int x, int y) const {
  // The half aims at the centre of the window's pixel. With a 1280 x 720 window on a 2560 x 1440
  // drawable, the click (0, 0) becomes (1, 1439).
  return {(static_cast<float>(x) + 0.5f) * scaleX_, drawableHeight_ - (static_cast<float>(y) + 0.5f) * scaleY_};
}

// SDL gives touch positions as fractions of the window, 0 to 1 from the top-left, so only y has to
// be flipped.
SDL_FPoint SdlEventFeed::FromTouch(float x, float y) const { return {x * drawableWidth_, (1 - y) * drawableHeight_}; }

bool SdlEventFeed::IsTracked(const SDL_TouchFingerEvent& e) const {
  return finger_ && finger_->touch == e.touchId && finger_->finger == e.fingerId;
}

bool SdlEventFeed::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const auto& e = event.button;
      // Presses the system made up from touches arrive as finger events too.
      if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT || finger_) return true;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Drops a release with no press on record, such as the one that follows Cancel.
      if (down == mouseDown_) return true;
      mouseDown_ = down;
      if (down) Input::PointerDown(V(FromWindow(e.x, e.y)));
      else Input::PointerUp(V(FromWindow(e.x, e.y)));
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && !finger_)
        Input::PointerMove(V(FromWindow(event.motion.x, event.motion.y)));
      return true;
    case SDL_FINGERDOWN:
      if (finger_ || mouseDown_) return true;
      finger_ = Finger{event.tfinger.touchId, event.tfinger.fingerId};
      Input::PointerDown(V(FromTouch(event.tfinger.x, event.tfinger.y)));
      return true;
    case SDL_FINGERMOTION:
      if (IsTracked(event.tfinger)) Input::PointerMove(V(FromTouch(event.tfinger.x, event.tfinger.y)));
      return true;
    case SDL_FINGERUP:
      if (!IsTracked(event.tfinger)) return true;
      finger_.reset();
      Input::PointerUp(V(FromTouch(event.tfinger.x, event.tfinger.y)));
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keycode key = event.key.keysym.sym;
      if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) return false;
      // A held key sends repeated key-down events; only the first press and the release count.
      if (!event.key.repeat) Input::SetBackKey(event.type == SDL_KEYDOWN);
      return true;
    }
    default:
      return false;
  }
}

void SdlEventFeed::Cancel() {
  // With nothing held there is no press to cancel, so Input hears nothing.
  if (!finger_ && !mouseDown_) return;
  finger_.reset();
  mouseDown_ = false;
  Input::PointerCancel();
}
