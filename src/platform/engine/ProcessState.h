#pragma once

// The process as it was at start: the way every test begins and the app ends.
class ProcessState {
 public:
  // Destroys every object, drops routines and tweens, resets time, then every process-wide value.
  static void ResetAll();
};
