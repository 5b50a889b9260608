#pragma once
#include <functional>

// How process-wide values return to their state at process start, so each test starts clean.
// The engine's process reset runs every registered reset.
class ProcessResets {
 public:
  struct Registration {
    explicit Registration(std::function<void()> reset);
  };
  static void RunAll();
};
