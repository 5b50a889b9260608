/*
 * Feeds pointer and back key events to Input and checks what a game reads from it frame by frame.
 * Events fed between two frames take effect at the next Step, and those that would hide one
 * another are spread over several frames. Most of the behaviour is described by a table of
 * scripts, each a list of frames with the events to feed and the state expected after them. The
 * remaining tests cover hovering, the back key and resets.
 */
#include "platform/input/Input.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineTest.h"

namespace {
// What a reader of the primary pointer sees in one frame.
struct Seen {
  int touches;
  TouchPhase phase;  // of touch 0, when there is one
  Vector2 position;  // of touch 0
  bool down, held, up;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Used only for failure messages. The phase value indexes the names, so their order must match
// that of TouchPhase.
std::string Show(const Seen& s) {
  static const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  return std::to_string(s.touches) + " touches, " + phases[static_cast<int>(s.phase)] + " at (" +
         std::to_string(s.position.x) + ", " + std::to_string(s.position.y) + ")" + (s.down ? " down" : "") +
         (s.held ? " held" : "") + (s.up ? " up" : "");
}

Seen Look() {
  // GetTouch throws for an index that has no touch, so a frame without touches is given a fixed
  // filler. This is why the rows with 0 touches expect Stationary at the zero position.
  Touch t = Input::touchCount() > 0 ? Input::GetTouch(0) : Touch{0, {}, TouchPhase::Stationary};
  return {Input::touchCount(), t.phase, t.position, Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
          Input::GetMouseButtonUp(0)};
}

// feed runs before the Step, and seen is compared after it.
struct Frame {
  std::function<void()> feed;
  Seen seen;
};

struct Script {
  const char* what;
  std::vector<Frame> frames;
};

using P = TouchPhase;
const Vector2 A{10, 20}, B{30, 40}, C{300, 400};

class InputPhases : public EngineTest {};

TEST_F(InputPhases, ThePrimaryPointerGoesThroughItsPhases) {
  const Script scripts[] = {
      {"press, rest, move, release",
       {{[] { Input::PointerDown(A); }, {1, P::Began, A, true, true, false}},
        {[] {}, {1, P::Stationary, A, false, true, false}},
        {[] { Input::PointerMove(B); }, {1, P::Moved, B, false, true, false}},
        {[] { Input::PointerMove(B); }, {1, P::Stationary, B, false, true, false}},
        {[] { Input::PointerUp(C); }, {1, P::Ended, C, false, false, true}},
        {[] {}, {0, P::Stationary, {}, false, false, false}}}},
      {"press, drag and release between two frames: pressed where it went down, released where it ended",
       {{[] {
           // All three events arrive before one Step. The press is shown at A, where it began, and
           // the release waits for the next frame, so a reader never misses the press.
           Input::PointerDown(A);
           Input::PointerMove(B);
           Input::PointerUp(B);
         },
         {1, P::Began, A, true, true, false}},
        {[] {}, {1, P::Ended, B, false, false, true}},
        {[] {}, {0, P::Stationary, {}, false, false, false}}}},
      {"a quick press and drag moves from the next frame",
       {{[] {
           // The moves are held back while the press is shown, then merge into one: the second
           // frame goes from A straight to C and B is never seen.
           Input::PointerDown(A);
           Input::PointerMove(B);
           Input::PointerMove(C);
         },
         {1, P::Began, A, true, true, false}},
        {[] {}, {1, P::Moved, C, false, true, false}},
        {[] {}, {1, P::Stationary, C, false, true, false}}}},
      {"two quick taps take four frames",
       {{[] {
           // Each press and each release needs a frame of its own, so these four events are shown
           // as Began, Ended, Began, Ended.
           Input::PointerDown(A);
           Input::PointerUp(A);
           Input::PointerDown(B);
           Input::PointerUp(B);
         },
         {1, P::Began, A, true, true, false}},
        {[] {}, {1, P::Ended, A, false, false, true}},
        {[] {}, {1, P::Began, B, true, true, false}},
        {[] {}, {1, P::Ended, B, false, false, true}}}},
      {"a cancelled touch ends without a release position",
       {{[] { Input::PointerDown(A); }, {1, P::Began, A, true, true, false}},
        {[] {
           // The move and the cancel share a frame: the touch ends at B, the last position it was
           // moved to.
           Input::PointerMove(B);
           Input::PointerCancel();
         },
         {1, P::Canceled, B, false, false, true}},
        {[] {}, {0, P::Stationary, {}, false, false, false}}}},
      {"a second finger is ignored by the primary pointer",
       {{[] { Input::PointerDown(A, 7); }, {1, P::Began, A, true, true, false}},
        {[] { Input::PointerDown(B, 3); }, {2, P::Stationary, A, false, true, false}},
        {[] { Input::PointerMove(C, 3); }, {2, P::Stationary, A, false, true, false}},
        {[] { Input::PointerUp(C, 3); }, {2, P::Stationary, A, false, true, false}},
        {[] {}, {1, P::Stationary, A, false, true, false}}}},
      {"a finger left after the primary lifts does not drive the pointer",
       {{[] {
           // Once finger 1 is gone, finger 2 becomes touch 0 and reports its own movement, but the
           // mouse button stays up because only the primary finger drives it.
           Input::PointerDown(A, 1);
           Input::PointerDown(B, 2);
         },
         {2, P::Began, A, true, true, false}},
        {[] { Input::PointerUp(A, 1); }, {2, P::Ended, A, false, false, true}},
        {[] { Input::PointerMove(C, 2); }, {1, P::Moved, C, false, false, false}}}},
      {"releasing an unknown finger does nothing",
       {{[] { Input::PointerUp(A, 4); }, {0, P::Stationary, {}, false, false, false}}}},
  };
  for (auto& script : scripts) {
    // Some scripts end with a finger still down, which would otherwise carry over into the next
    // one.
    ProcessState::ResetAll();
    for (size_t i = 0; i < script.frames.size(); ++i) {
      script.frames[i].feed();
      Step();
      Seen seen = Look();
      EXPECT_EQ(seen, script.frames[i].seen) << script.what << ", frame " << i << ": saw " << Show(seen);
    }
  }
}

TEST_F(InputPhases, TheMouseHoversWhileNoFingerIsDown) {
  Input::PointerMove(A);
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(A));
  Input::PointerDown(B, 5);
  Input::PointerMove(C);  // pointer 0 is not down: a finger is, so this is no hover
  Step();
  // Stays where finger 5 went down. The move to C was for another pointer and must not shift it.
  EXPECT_EQ(Input::mousePosition(), Vector3(B));
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST_F(InputPhases, TheBackKeyGoesDownOnce) {
  Input::SetBackKey(true);
  Step();
  EXPECT_TRUE(Input::GetBackKeyDown());
  EXPECT_TRUE(Input::GetBackKey());
  Step();
  EXPECT_FALSE(Input::GetBackKeyDown());
  EXPECT_TRUE(Input::GetBackKey());
  // A release and a new press between two frames must not cancel out: the next Step shows the key
  // up, and the one after shows it going down again.
  Input::SetBackKey(false);
  Input::SetBackKey(true);
  Step();
  EXPECT_FALSE(Input::GetBackKey());
  Step();
  EXPECT_TRUE(Input::GetBackKeyDown());
}

TEST_F(InputPhases, AResetForgetsFingersAndQueuedEvents) {
  Input::PointerDown(A);
  Step();
  // Left in the queue on purpose, with no Step before the reset. If the reset kept it, the Step
  // that follows could still report a release.
  Input::PointerUp(A);
  ProcessState::ResetAll();
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}
}  // namespace
