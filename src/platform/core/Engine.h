#pragma once
#include <functional>

// Points of the frame at which engine services (input, pointer events, UI, drawing) run.
enum class FramePhase {
  Input,      // after the backend's poll, before Start and Update
  LateFrame,  // after the GUI passes (the UI clears its selection here)
  Draw,       // the backend draws
};

enum class GuiPass { Layout, Repaint };

// The frame loop:
// input -> Start -> Update -> routines -> tweens -> LateUpdate -> GUI passes (layout, repaint)
// -> late frame -> draw -> destroys -> pending scene load.
class Engine {
 public:
  // Runs one frame that lasted `realSeconds` of real time.
  static void Step(float realSeconds);
  // Hooks of a phase run by ascending `order`, then in the order they were added (input state
  // first, then the UI, then pointer events on colliders, whatever the static start-up order).
  static void AddPhaseHook(FramePhase phase, std::function<void()> hook, int order = 0);
  static GuiPass currentGuiPass();
};
