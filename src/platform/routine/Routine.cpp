/*
 * Runs coroutines as tasks, each a chain of nested routines linked from the root through the child
 * handles. Start drives a new task at once up to its first wait; Tick tests the wait of the
 * innermost routine and drives the task on when it is over. While routine code runs, stopped and
 * finished tasks are merely marked dead, and Sweep erases them once the outermost drive has
 * returned, so a frame is not destroyed while it executes.
 */
#include "platform/routine/Routine.h"

#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Redraw.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {
// Slack for rounding in the summed frame times, so a wait whose sum ends a hair short does not
// last one frame more.
constexpr double kTimeEpsilon = 1e-5;

struct Task {
  Ref<Component> owner;
  ObjectId ownerId;  // its identity even once it is gone: a new component in its place is another
  Routine::Handle root;
  bool dead = false;
  ~Task() {
    // Destroying a frame also destroys the promise that holds the child link, so the link is read
    // first.
    for (Routine::Handle h = root; h;) {
      Routine::Handle child = h.promise().child;
      h.destroy();
      h = child;
    }
  }
};

std::vector<std::unique_ptr<Task>>& Tasks() {
  static std::vector<std::unique_ptr<Task>> tasks;
  return tasks;
}

Routine::Handle Deepest(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}

// Links run only from parent to child, so the parent is found by walking down from the root; the
// root itself yields an empty handle.
Routine::Handle ParentOf(Routine::Handle root, Routine::Handle h) {
  for (Routine::Handle p = root; p; p = p.promise().child)
    if (p.promise().child == h) return p;
  return {};
}

void SetWait(Routine::Handle h, RoutineWait::Kind kind, double seconds, std::function<bool()> until = {}) {
  auto& wait = h.promise().wait;
  wait.kind = kind;
  wait.seconds = seconds;
  wait.elapsed = 0;
  wait.sinceFrame = World::FrameCount();
  wait.until = std::move(until);
}

bool WaitIsOver(RoutineWait& wait) {
  // A wait set in frame 10 is first tested in frame 11, so even a wait of zero seconds lasts until
  // the next frame.
  if (World::FrameCount() <= wait.sinceFrame) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      wait.elapsed += Time::deltaTime;
      return wait.elapsed >= wait.seconds - kTimeEpsilon;
    case RoutineWait::Kind::RealSeconds:
      wait.elapsed += Time::unscaledDeltaTime;
      return wait.elapsed >= wait.seconds - kTimeEpsilon;
    case RoutineWait::Kind::Until:
      return wait.until && wait.until();
  }
  return true;
}

// Resumes the task's innermost routine and carries on through finished and newly nested ones
// until something waits or the task ends.
void Drive(Task& task) {
  while (!task.dead) {
    Routine::Handle h = Deepest(task.root);
    h.promise().started = true;
    h.promise().wait = {};
    bool failed = false;
    Guarded(task.owner.get(), "routine", [&] {
      try {
        h.resume();
      } catch (...) {
        // Notes the failure for the code below, then rethrows so that Guarded still sees the
        // exception.
        failed = true;
        throw;
      }
    });
    if (failed) task.dead = true;
    // The resumed code may have stopped its own component's routines, which marks this very task
    // dead.
    if (task.dead) return;
    if (h.done()) {
      if (h == task.root) {
        task.dead = true;
        return;
      }
      // The finished child is unlinked before it is destroyed; the next round then finds the
      // parent innermost and resumes it after its co_await.
      Routine::Handle parent = ParentOf(task.root, h);
      parent.promise().child = {};
      h.destroy();
      continue;
    }
    Routine::Handle deepest = Deepest(task.root);
    // A routine that was just awaited has not started yet, so it runs now rather than in the next
    // frame.
    if (deepest != h && !deepest.promise().started) continue;
    return;
  }
}

void Sweep() {
  auto& tasks = Tasks();
  tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](auto& t) { return t->dead; }), tasks.end());
}

bool driving = false;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.Release();
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, RoutineWait::Kind::GameSeconds, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, RoutineWait::Kind::RealSeconds, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, RoutineWait::Kind::Frame, 0); }
void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
  SetWait(h, RoutineWait::Kind::Until, 0, condition);
}

void Component::StartCoroutine(Routine routine) { Routines::Start(this, std::move(routine)); }

void Component::StopAllCoroutines() { Routines::StopAll(this); }

void Routines::Start(Component* owner, Routine routine) {
  if (!owner || !owner->isActiveAndEnabled() || owner->isDestroying()) {
    Debug::Log("Coroutine couldn't be started because " + (owner ? owner->gameObject()->path() : std::string("its owner")) +
               " is inactive or disabled");
    return;
  }
  auto task = std::make_unique<Task>();
  task->owner = owner;
  task->ownerId = owner->id();
  task->root = routine.Release();
  // The task is held by pointer, so it stays put when routine code starts more tasks and the
  // vector grows.
  Task* raw = task.get();
  Tasks().push_back(std::move(task));
  // A routine may start another while it is being driven; an inner sweep could then destroy the
  // task whose code is still running.
  bool outer = !driving;
  driving = true;
  Drive(*raw);
  if (outer) {
    driving = false;
    Sweep();
  }
}

void Routines::StopAll(const Component* owner) {
  for (auto& task : Tasks())
    if (owner && task->ownerId == owner->id()) task->dead = true;
  if (!driving) Sweep();
}

void Routines::Tick() {
  driving = true;
  auto& tasks = Tasks();
  // Tasks started during this pass land beyond n; Start has already driven them to their first
  // wait.
  size_t n = tasks.size();
  for (size_t i = 0; i < n; ++i) {
    Task& task = *tasks[i];
    if (task.dead) continue;
    if (!task.owner) {
      task.dead = true;
      continue;
    }
    if (WaitIsOver(Deepest(task.root).promise().wait)) {
      Redraw::Request();  // a resumed routine may change what is drawn in any way
      Drive(task);
    }
  }
  driving = false;
  Sweep();
}

size_t Routines::Count() {
  size_t n = 0;
  for (auto& t : Tasks()) n += !t->dead;
  return n;
}

void Routines::Clear() { Tasks().clear(); }
