#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

class Component;

// What a suspended routine waits for. Waits count from the frame after the one they began in.
struct RoutineWait {
  enum class Kind { None, GameSeconds, RealSeconds, Frame, Until };
  Kind kind = Kind::None;
  double seconds = 0;
  double elapsed = 0;
  uint64_t sinceFrame = 0;
  std::function<bool()> until;
};

// A timed routine, written as a C++20 coroutine:
//   Routine Halt() { co_await WaitForSeconds(0.8f); ... }
// Started with Component::StartCoroutine; it runs at once up to its first wait and belongs to
// the component, which stops it when disabled, deactivated or destroyed. `co_await` of another
// Routine runs that one to its end first.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> child;
    bool started = false;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Handle parent) noexcept { parent.promise().child = Release(); }
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// The scheduler of all routines; the frame loop ticks it after Update.
class Routines {
 public:
  static void Start(Component* owner, Routine routine);
  static void StopAll(const Component* owner);
  static void Tick();
  static size_t Count();
  static void Clear();
};
