/*
 * Keeps the tweens in one shared list and advances them on each Tick. A factory call stores a
 * state with two closures: begin captures the start value, apply writes the value for a given
 * progress. The returned handle is built from the tween's id, and its setters look the state up
 * again. Tick waits out the delay, runs begin once and then apply with eased progress, until
 * Finish writes the end value and runs the completion. Finished and cancelled tweens are only
 * marked dead, and Tick erases them after its loop.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Redraw.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
struct TweenState {
  uint64_t id;
  Ref<Object> target;
  ObjectId targetId;  // its identity even once it is gone: a new object in its place is another
  float duration;
  float delay = 0;
  // Includes the delay, so the time actually spent tweening is elapsed minus delay.
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;
  bool begun = false;
  bool paused = false;
  bool dead = false;
  uint64_t createdFrame;
  std::function<void()> begin;
  std::function<void(float)> apply;
  Ref<Object> completionOwner;
  std::function<void()> onComplete;
};

// Holding the states by pointer keeps their addresses fixed when the vector grows, so a
// TweenState* in use by Tick or Finish survives a callback that adds a tween.
struct Tweens {
  std::vector<std::unique_ptr<TweenState>> all;
  uint64_t nextId = 1;
};
Tweens& T() {
  static Tweens tweens;
  return tweens;
}

// Dead tweens are not found even before they are erased, so setters on a finished or cancelled
// tween do nothing.
TweenState* Find(uint64_t id) {
  for (auto& t : T().all)
    if (t->id == id && !t->dead) return t.get();
  return nullptr;
}

// A game object also matches the tweens of its components, but a component does not match those of
// its game object. The id comparison still works once the target is gone; the component check
// needs it alive.
bool Targets(const TweenState& t, const Object* target) {
  if (!target) return false;
  if (t.targetId == target->id()) return true;
  auto* component = dynamic_cast<const Component*>(t.target.get());
  return component && component->gameObject() == target;
}

TweenHandle Add(Object* target, float seconds, std::function<void()> begin, std::function<void(float)> apply) {
  auto t = std::make_unique<TweenState>();
  t->id = T().nextId++;
  t->target = target;
  t->targetId = target ? target->id() : ObjectId{};
  t->duration = std::max(seconds, 0.0f);
  t->createdFrame = World::FrameCount();
  t->begin = std::move(begin);
  t->apply = std::move(apply);
  TweenHandle handle(t->id);
  T().all.push_back(std::move(t));
  return handle;
}

// A tween of a vector read and written through the given accessors.
template <class Get, class Set>
TweenHandle VectorTween(GameObject* target, Vector3 to, float seconds, Get get, Set set) {
  // begin and apply are separate closures that capture by value; the shared pointer lets apply
  // read what begin stored, so begin has to run first.
  auto from = std::make_shared<Vector3>();
  Ref<GameObject> ref(target);
  // At progress 1 or more `to` itself is written, so the end value carries no Lerp rounding. The
  // closures dereference ref unchecked and rely on Tick and Complete passing over tweens whose
  // target is gone.
  return Add(
      target, seconds, [=] { *from = get(*ref); },
      [=](float p) { set(*ref, p >= 1 ? to : Vector3::Lerp(*from, to, p)); });
}

// A tween of one axis (0 = x, 1 = y, 2 = z) of a vector.
template <class Get, class Set>
TweenHandle AxisTween(GameObject* target, int axis, float to, float seconds, Get get, Set set) {
  auto from = std::make_shared<float>();
  Ref<GameObject> ref(target);
  auto component = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  return Add(
      target, seconds, [=] { Vector3 v = get(*ref); *from = component(v); },
      [=](float p) {
        // Reading the whole vector again at each step and replacing one axis lets an x and a y
        // tween run on the same object together.
        Vector3 v = get(*ref);
        component(v) = p >= 1 ? to : Mathf::Lerp(*from, to, p);
        set(*ref, v);
      });
}

// The end value, then the completion; a tween whose delay has not passed takes its start value first.
void Finish(TweenState& t) {
  const Component* owner = dynamic_cast<const Component*>(t.target.get());
  if (!t.begun) {
    t.begun = true;
    if (t.begin) Guarded(owner, "tween", t.begin);
  }
  Redraw::Request();
  Guarded(owner, "tween", [&] { t.apply(1.0f); });
  // Marked before the completion runs, so the callback sees this tween as over and a nested
  // Complete does not finish it twice.
  t.dead = true;
  Object* completionOwner = t.completionOwner.get();
  // The target is checked again because apply may have destroyed it. With the target or the
  // completion owner gone, or a null owner given, the callback is dropped.
  if (t.onComplete && t.target && completionOwner)
    Guarded(dynamic_cast<const Component*>(completionOwner), "tween callback", t.onComplete);
}

Vector3 WorldPosition(GameObject& o) { return o.transform.position(); }
void SetWorldPosition(GameObject& o, Vector3 v) { o.transform.SetPosition(v); }
Vector3 LocalPosition(GameObject& o) { return o.transform.localPosition(); }
void SetLocalPosition(GameObject& o, Vector3 v) { o.transform.SetLocalPosition(v); }
}  // namespace

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* t = Find(id_)) t->delay = std::max(seconds, 0.0f);
  return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* t = Find(id_)) t->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(Object* owner, std::function<void()> callback) {
  if (auto* t = Find(id_)) {
    t->completionOwner = owner;
    t->onComplete = std::move(callback);
  }
  return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (auto* t = Find(id_)) t->unscaled = unscaled;
  return *this;
}
bool TweenHandle::isAlive() const { return Find(id_) != nullptr; }

TweenHandle Tween::Move(GameObject* target, Vector3 to, float seconds) {
  return VectorTween(target, to, seconds, WorldPosition, SetWorldPosition);
}
TweenHandle Tween::MoveX(GameObject* target, float to, float seconds) {
  return AxisTween(target, 0, to, seconds, WorldPosition, SetWorldPosition);
}
TweenHandle Tween::MoveY(GameObject* target, float to, float seconds) {
  return AxisTween(target, 1, to, seconds, WorldPosition, SetWorldPosition);
}
TweenHandle Tween::MoveLocal(GameObject* target, Vector3 to, float seconds) {
  return VectorTween(target, to, seconds, LocalPosition, SetLocalPosition);
}
TweenHandle Tween::MoveLocalX(GameObject* target, float to, float seconds) {
  return AxisTween(target, 0, to, seconds, LocalPosition, SetLocalPosition);
}
TweenHandle Tween::MoveLocalY(GameObject* target, float to, float seconds) {
  return AxisTween(target, 1, to, seconds, LocalPosition, SetLocalPosition);
}

TweenHandle Tween::Rotate(GameObject* target, Vector3 euler, float seconds) {
  auto from = std::make_shared<Quaternion>();
  // The goal is converted once; steps then interpolate between two orientations rather than
  // between three separate angles.
  Quaternion to = Quaternion::Euler(euler);
  Ref<GameObject> ref(target);
  return Add(
      target, seconds, [=] { *from = ref->transform.rotation(); },
      [=](float p) { ref->transform.SetRotation(p >= 1 ? to : Quaternion::Slerp(*from, to, p)); });
}

TweenHandle Tween::RotateLocal(GameObject* target, Vector3 euler, float seconds) {
  auto from = std::make_shared<Quaternion>();
  Quaternion to = Quaternion::Euler(euler);
  Ref<GameObject> ref(target);
  return Add(
      target, seconds, [=] { *from = ref->transform.localRotation(); },
      [=](float p) { ref->transform.SetLocalRotation(p >= 1 ? to : Quaternion::Slerp(*from, to, p)); });
}

TweenHandle Tween::Scale(GameObject* target, Vector3 to, float seconds) {
  return VectorTween(
      target, to, seconds, [](GameObject& o) { return o.transform.localScale(); },
      [](GameObject& o, Vector3 v) { o.transform.SetLocalScale(v); });
}

TweenHandle Tween::Scale(GameObject* target, float uniform, float seconds) {
  return Scale(target, Vector3(uniform, uniform, uniform), seconds);
}

TweenHandle Tween::Value(Object* target, std::function<void()> begin, std::function<void(float)> apply,
                         float seconds) {
  return Add(target, seconds, std::move(begin), std::move(apply));
}

// Affects just the tweens that exist now. A paused tween gathers no elapsed time, so Resume
// continues it where it stopped, even inside its delay.
void Tween::Pause(Object* target) {
  for (auto& t : T().all)
    if (Targets(*t, target)) t->paused = true;
}

void Tween::Resume(Object* target) {
  for (auto& t : T().all)
    if (Targets(*t, target)) t->paused = false;
}

// Leaves the value where it stands and runs no completion. Erasing is left to Tick, so cancelling
// from a callback does not shift the list under a running loop.
void Tween::Cancel(Object* target) {
  for (auto& t : T().all)
    if (Targets(*t, target)) t->dead = true;
}

void Tween::Complete(Object* target) {
  // A completion may start the next tween of a chain (shrink, then move home, then grow); each
  // round finishes what the one before started, a few rounds at most.
  bool finished = true;
  // The cap ends a chain whose completion keeps starting a new tween on the same target.
  for (int round = 0; round < 8 && finished; ++round) {
    finished = false;
    auto& all = T().all;
    // n is fixed for the round, so a tween added by a completion waits for the next one: shrink
    // finishes in round one, and the move it starts in round two.
    for (size_t i = 0, n = all.size(); i < n; ++i) {
      TweenState* t = all[i].get();
      if (t->dead || t->paused || !t->target || !Targets(*t, target)) continue;
      Finish(*t);
      finished = true;
    }
  }
}

// Paused tweens and those still in their delay count too.
bool Tween::IsTweening(Object* target) {
  for (auto& t : T().all)
    if (!t->dead && Targets(*t, target)) return true;
  return false;
}

void Tween::Tick() {
  auto& all = T().all;
  // Tweens added by callbacks during this loop land beyond n and are not visited until a later
  // tick.
  size_t n = all.size();
  for (size_t i = 0; i < n; ++i) {
    TweenState* t = all[i].get();
    // A tween created in frame 10 first advances in frame 11, so it is not charged the delta of a
    // frame already under way.
    if (t->dead || t->paused || t->createdFrame >= World::FrameCount()) continue;
    Object* target = t->target.get();
    // A tween whose target is gone ends without an end value or completion.
    if (!target) {
      t->dead = true;
      continue;
    }
    const Component* owner = dynamic_cast<const Component*>(target);
    t->elapsed += t->unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
    if (t->elapsed < t->delay) continue;
    if (!t->begun) {
      t->begun = true;
      if (t->begin) Guarded(owner, "tween", t->begin);
    }
    double run = t->elapsed - t->delay;
    // The summed frame deltas can fall just short of the duration. With 0.3 seconds, a run of
    // 0.299995 finishes now instead of taking one more frame.
    if (t->duration <= 0 || run >= t->duration - 1e-5) {
      Finish(*t);
      continue;
    }
    Redraw::Request();  // value tweens (colours, alpha, UI) move the picture without a transform
    // With delay 0.5, duration 1 and elapsed 0.75, run is 0.25 and OutQuad gives 0.4375.
    float progress = Evaluate(t->ease, static_cast<float>(run / t->duration));
    Guarded(owner, "tween", [&] { t->apply(progress); });
  }
  // Waits until the loop is over because erasing earlier would move the entries that i and n refer
  // to.
  all.erase(std::remove_if(all.begin(), all.end(), [](auto& t) { return t->dead; }), all.end());
}

size_t Tween::Count() {
  size_t n = 0;
  for (auto& t : T().all) n += !t->dead;
  return n;
}

// Destroys the states at once, with no completions. nextId keeps counting, so an old handle cannot
// match a later tween.
void Tween::Clear() { T().all.clear(); }
