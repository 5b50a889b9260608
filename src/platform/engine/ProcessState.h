#pragma once

// The process as it was at start: the way every test begins and the app ends.
class ProcessState {
 public:
  // Routines and tweens are dropped and every object is destroyed (their OnDisable and OnDestroy
  // run while the process-wide values still hold); then every process-wide value returns to its
  // initial value (ProcessValues::ResetAll), and the content's build list is read again from the
  // content folder of process start. The engine's assembly (InstallEngine) stays.
  static void ResetAll();
};
