#pragma once
#include <functional>

// Process-wide values (the statics of the game: instance fields, hand-over values, events)
// register how to return to their state at process start, so each test starts clean.
class ProcessState {
 public:
  struct Registration {
    explicit Registration(std::function<void()> reset);
  };
  // Destroys every object, drops routines and tweens, resets time and input, then runs every
  // registered reset.
  static void ResetAll();
  static void Add(std::function<void()> reset);
};
