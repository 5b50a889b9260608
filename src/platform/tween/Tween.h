#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

class GameObject;

// A handle to a running tween, for chaining its settings right after creation:
//   Tween::Move(obj, to, 0.25f).SetDelay(0.1f).SetEase(Ease::OutBack).OnComplete(f);
class TweenHandle {
 public:
  explicit TweenHandle(uint64_t id) : id_(id) {}
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetEase(Ease ease);
  // Runs once, right after the end value is applied, if `owner` (the component or object whose
  // state the callback touches, often the target) is still alive then; never when the target
  // died first. The owner is held by handle, so a callback may capture `this` of its owner.
  TweenHandle& OnComplete(Object* owner, std::function<void()> callback);
  // Real time instead of game time.
  TweenHandle& SetUnscaled(bool unscaled = true);
  bool isAlive() const;
  uint64_t id() const { return id_; }

 private:
  uint64_t id_;
};

// Value animations of game objects and UI elements. Every tween runs in scaled time from the
// frame after it was created, takes its start value when its delay is over, eases with OutQuad
// unless told otherwise, and dies silently with its target.
class Tween {
 public:
  static TweenHandle Move(GameObject* target, Vector3 to, float seconds);
  static TweenHandle MoveX(GameObject* target, float to, float seconds);
  static TweenHandle MoveY(GameObject* target, float to, float seconds);
  static TweenHandle MoveLocal(GameObject* target, Vector3 to, float seconds);
  static TweenHandle MoveLocalX(GameObject* target, float to, float seconds);
  static TweenHandle MoveLocalY(GameObject* target, float to, float seconds);
  // World rotation to the Euler angles (degrees), by the shortest path.
  static TweenHandle Rotate(GameObject* target, Vector3 euler, float seconds);
  static TweenHandle RotateLocal(GameObject* target, Vector3 euler, float seconds);
  static TweenHandle Scale(GameObject* target, Vector3 to, float seconds);
  static TweenHandle Scale(GameObject* target, float uniform, float seconds);
  // Any value: `begin` runs when the delay is over (to take start values), `apply` every frame
  // with the eased progress 0..1. Used for colours and fades of renderers and UI images.
  static TweenHandle Value(Object* target, std::function<void()> begin, std::function<void(float)> apply, float seconds);

  // Pauses or resumes every tween of the target (a game object also covers its components).
  static void Pause(Object* target);
  static void Resume(Object* target);
  // Drops every tween of the target without completing it.
  static void Cancel(Object* target);
  // Runs every running tween of the target (paused ones stay) to its end at once, completions
  // included, as if its time had passed; so are the tweens those completions start, down a
  // chain of a few.
  static void Complete(Object* target);
  static bool IsTweening(Object* target);

  static void Tick();
  static size_t Count();
  static void Clear();
};
