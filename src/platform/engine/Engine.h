#pragma once
#include <functional>
#include <vector>

// One step of the frame: its name, as docs/architecture.md lists it, and what runs.
struct FrameStep {
  const char* name;
  void (*run)();
};

// The frame loop. InstallEngine (engine/InstallEngine.h) puts the steps in place; this is their
// order, the one docs/architecture.md shows:
//
//    1. input poll                 Input::BeginFrame: the events fed since the last frame
//    2. GUI frame start            GUI::BeginFrame: no commands, colour white, depth 0
//    3. UI pointer                 EventSystem::ReadPointer: presses, hover, button clicks
//    4. pointer events             PointerEvents::Dispatch: OnMouseDown/Drag/Up on colliders
//    5. Start                      components not yet started, created before this frame
//    6. Update                     every active and enabled component, in creation order
//    7. routines                   Routines::Tick: those whose waits elapsed
//    8. tweens                     Tween::Tick
//    9. LateUpdate
//   10. animation evaluation       Animator::EvaluateAll: poses, then animation events
//   11. sorting followers          SortingFollower::ApplyAll: pieces take their leader's depth
//   12. GUI passes                 GUI::RunPasses: OnGUI in the layout pass, then in the repaint pass
//   13. UI frame end               EventSystem::EndFrame: a press away from the selection drops it
//   14. draw                       Engine::Draw: the backend's draw handler
//   15. destroys                   OnDisable, OnDestroy, then the memory
//   16. pending scene load         SceneManager::ProcessPendingLoad
class Engine {
 public:
  // Runs one frame that lasted `realSeconds` of real time: advances the frame count and the
  // clocks, then every installed step in order.
  static void Step(float realSeconds);
  // Replaces the frame's steps (InstallEngine does this; nothing else should).
  static void Install(std::vector<FrameStep> steps);

  // The backend's drawing (a window or an offscreen capture), run by the draw step; an empty
  // function draws nothing. The handler may replace itself while it runs.
  static void SetDrawHandler(std::function<void()> handler);
  static void Draw();
};
