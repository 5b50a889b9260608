/*
 * Feeds hand-made SDL events to the event feed and reads the result through Input, as a game
 * would. Events pass through Handle, and a Step then makes them visible as the state of one frame.
 * Mouse and fingers share a single primary pointer, whose position is in drawable pixels counted
 * from the bottom, so the tests cover both the conversion and who holds the pointer.
 */
#include "platform/backend/sdl/SdlEventFeed.h"

#include <vector>

#include "platform/core/EngineTest.h"
#include "platform/input/Input.h"

namespace {
// The default for which is an ordinary mouse; SDL_TOUCH_MOUSEID marks presses that SDL derives
// from touches.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y down. The touch device
// is the same for all, so fingers differ by id alone.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// The drawable is twice the window (a dense screen): 640 x 360 pixels in a 320 x 180 window.
class PointerFeed : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    feed.SetSizes(640, 360, 320, 180);
  }
  // Handles all the events before a single step, so they fall into one frame. Each call is
  // therefore a new frame, which the checks for a button just pressed or released depend on.
  void Feed(std::vector<SDL_Event> events) {
    for (const SDL_Event& e : events) feed.Handle(e);
    Step();
  }
  SdlEventFeed feed;
};

TEST_F(PointerFeed, TheMouseDrivesThePrimaryPointerInDrawablePixelsYUp) {
  Feed({MouseMotion(10, 20)});
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The middle of the window pixel is what counts: x is (10 + 0.5) * 2 = 21, and y is 360 - (20 +
  // 0.5) * 2 = 319.
  EXPECT_EQ(Input::mousePosition(), Vector3(21, 319, 0)) << "hovering moves the pointer";
  Feed({MouseButton(true, 10, 20)});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Feed({MouseMotion(100, 90)});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::mousePosition(), Vector3(201, 179, 0));
  Feed({MouseButton(false, 100, 90)});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(PointerFeed, OtherButtonsAndPressesMadeUpFromTouchesAreIgnored) {
  Feed({MouseButton(true, 10, 20, SDL_BUTTON_RIGHT), MouseButton(true, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerFeed, TheFirstFingerIsThePointerAndFurtherFingersAreIgnored) {
  Feed({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f)});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Fractions scale straight to the drawable: 0.25 * 640 = 160, and 360 - 0.75 * 360 = 90.
  EXPECT_EQ(Input::mousePosition(), Vector3(160, 90, 0));
  Feed({Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), MouseButton(true, 1, 1)});
  EXPECT_EQ(Input::touchCount(), 1) << "a second finger and the mouse wait for the first finger";
  Feed({Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)});
  // Finger 8 alone would have put the pointer at (576, 36); only the move of finger 7 to the
  // middle counts.
  EXPECT_EQ(Input::mousePosition(), Vector3(320, 180, 0));
  Feed({Finger(SDL_FINGERUP, 8, 0.9f, 0.9f)});
  EXPECT_TRUE(Input::GetMouseButton(0)) << "lifting the ignored finger changes nothing";
  Feed({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(PointerFeed, LosingTheFocusCancelsAHeldPress) {
  Feed({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f)});
  feed.Cancel();
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // Finger 7 was never lifted, so the cancel itself must have released the pointer for another id.
  Feed({Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)});
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "a new finger is the pointer again";
}

TEST_F(PointerFeed, EscapeAndThePhoneBackKeyAreTheBackKey) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    Feed({Key(true, key)});
    EXPECT_TRUE(Input::GetBackKeyDown()) << key;
    Feed({Key(true, key, true)});
    EXPECT_FALSE(Input::GetBackKeyDown()) << "a key repeat is no new press";
    EXPECT_TRUE(Input::GetBackKey());
    // The release also leaves the key up for the next round of the loop, where the other key must
    // count as a new press.
    Feed({Key(false, key)});
    EXPECT_FALSE(Input::GetBackKey());
  }
  EXPECT_FALSE(feed.Handle(Key(true, SDLK_SPACE))) << "other keys are not input";
}
}  // namespace
