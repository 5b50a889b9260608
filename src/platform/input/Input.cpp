/*
 * Queues pointer and back-key events and turns them into a touch list and a mouse view that hold
 * still for a frame. The feeding calls only append to the queue; BeginFrame ages the fingers, then
 * applies events until one has to wait. The touch and button getters read the resulting state, so
 * fed events show only after BeginFrame has run.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ProcessValue.h"

namespace {
struct Finger {
  int id;
  Vector2 position;
  TouchPhase phase;
  bool primary;
  bool changed;  // went down or up this frame
};

enum class Kind { Down, Move, Up, Cancel, BackDown, BackUp };
struct Fed {
  Kind kind;
  int id;
  Vector2 position;
};

struct State {
  std::vector<Finger> fingers;  // in the order they went down
  std::vector<Fed> queue;
  Vector2 pointer;  // the primary pointer's last position
  bool primaryChanged = false;
  bool backHeld = false;
  bool backWentDown = false;
  bool backChanged = false;
};
State& S() {
  static ProcessValue<State> state;
  return state;
}

bool Live(const Finger& f) { return f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled; }

Finger* Find(int id) {
  for (auto& f : S().fingers)
    if (f.id == id) return &f;
  return nullptr;
}

// Null once the primary finger has left the list, even while others stay down: they are not
// promoted, and the next primary is a finger that goes down when none is live.
const Finger* Primary() {
  for (auto& f : S().fingers)
    if (f.primary) return &f;
  return nullptr;
}

// Only Stationary becomes Moved, so a finger keeps Began for its whole first frame.
void MoveTo(Finger& f, Vector2 position) {
  if (f.primary) S().pointer = position;
  if (position == f.position) return;
  f.position = position;
  if (f.phase == TouchPhase::Stationary) f.phase = TouchPhase::Moved;
}

// Applies one fed event; false when it would be a second change of the same finger (or of the
// primary pointer, or of the back key) this frame, so that it and everything after it wait.
bool Apply(const Fed& e) {
  State& s = S();
  Finger* f = Find(e.id);
  switch (e.kind) {
    case Kind::Down: {
      // The id is reused within the frame its finger ended; waiting keeps that Ended or Canceled
      // phase visible.
      if (f && !Live(*f)) return false;
      if (f) {
        MoveTo(*f, e.position);
        return true;
      }
      bool primary = std::none_of(s.fingers.begin(), s.fingers.end(), Live);
      // With finger 0 lifted this frame, a press of finger 1 would become primary too; it waits,
      // so the list never holds two primaries.
      if (primary && s.primaryChanged) return false;
      s.fingers.push_back({e.id, e.position, TouchPhase::Began, primary, true});
      if (primary) {
        s.primaryChanged = true;
        s.pointer = e.position;
      }
      return true;
    }
    case Kind::Move:
      if (f && Live(*f)) {
        // A finger shows where it went down for its first frame, so a quick press-and-drag
        // finds what lay under the finger; the move counts from the next frame.
        if (f->phase == TouchPhase::Began) return false;
        MoveTo(*f, e.position);
      } else if (e.id == 0 && std::none_of(s.fingers.begin(), s.fingers.end(), Live))
        s.pointer = e.position;
      return true;
    case Kind::Up:
    case Kind::Cancel:
      // A release for an unknown or already ended finger is consumed without effect, so it cannot
      // block the queue.
      if (!f || !Live(*f)) return true;
      if (f->changed) return false;
      f->changed = true;
      if (e.kind == Kind::Up) {
        f->position = e.position;
        if (f->primary) s.pointer = e.position;
      }
      f->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (f->primary) s.primaryChanged = true;
      return true;
    case Kind::BackDown:
    case Kind::BackUp: {
      bool down = e.kind == Kind::BackDown;
      // Key repeats end here: a second press while held changes nothing and is consumed.
      if (down == s.backHeld) return true;
      if (s.backChanged) return false;
      s.backHeld = down;
      s.backWentDown = down;
      s.backChanged = true;
      return true;
    }
  }
  return true;
}

void Feed(Kind kind, int id, Vector2 position = {}) { S().queue.push_back({kind, id, position}); }

}  // namespace

void Input::BeginFrame() {
  State& s = S();
  // Must come before the phases are reset: an ended finger set to Stationary would count as live
  // again.
  std::erase_if(s.fingers, [](const Finger& f) { return !Live(f); });
  for (auto& f : s.fingers) {
    f.phase = TouchPhase::Stationary;
    f.changed = false;
  }
  s.primaryChanged = s.backWentDown = s.backChanged = false;
  // Down, Move and Up of one finger fed together take two frames: the first applies Down and stops
  // at Move, the second applies both others and shows Ended.
  size_t applied = 0;
  while (applied < s.queue.size() && Apply(s.queue[applied])) ++applied;
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

int Input::touchCount() { return static_cast<int>(S().fingers.size()); }

// The index is a place in the list, not a finger id; later fingers shift down by one when an
// earlier one is dropped.
Touch Input::GetTouch(int index) {
  auto& fingers = S().fingers;
  if (index < 0 || index >= static_cast<int>(fingers.size()))
    throw std::out_of_range("touch index " + std::to_string(index) + " out of range");
  const Finger& f = fingers[static_cast<size_t>(index)];
  return {f.id, f.position, f.phase};
}

bool Input::GetMouseButtonDown(int button) {
  const Finger* p = Primary();
  return button == 0 && p && p->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
  const Finger* p = Primary();
  return button == 0 && p && !Live(*p);
}

bool Input::GetMouseButton(int button) {
  const Finger* p = Primary();
  return button == 0 && p && Live(*p);
}

Vector3 Input::mousePosition() { return S().pointer; }

bool Input::GetBackKeyDown() { return S().backWentDown; }

bool Input::GetBackKey() { return S().backHeld; }

void Input::PointerDown(Vector2 pixels, int pointerId) { Feed(Kind::Down, pointerId, pixels); }

void Input::PointerMove(Vector2 pixels, int pointerId) { Feed(Kind::Move, pointerId, pixels); }

void Input::PointerUp(Vector2 pixels, int pointerId) { Feed(Kind::Up, pointerId, pixels); }

void Input::PointerCancel(int pointerId) { Feed(Kind::Cancel, pointerId); }

void Input::SetBackKey(bool down) { Feed(down ? Kind::BackDown : Kind::BackUp, 0); }
