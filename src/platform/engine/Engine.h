#pragma once
#include <functional>
#include <vector>

// One step of the frame: its name, as docs/architecture.md lists it, and what runs.
struct FrameStep {
  const char* name;
  void (*run)();
  // Runs also in the frames in which the application is paused.
  bool whilePaused = false;
};

// The frame loop. InstallEngine (engine/InstallEngine.h) puts the steps in place; this is their
// order, the one docs/architecture.md shows:
//
//    1. input poll                 Input::BeginFrame: the events fed since the last frame   (also paused)
//    2. test adverts               TestAdvertView::Step: the stand-ins' interstitial and its close button (also paused)
//    3. web requests               WebRequest::PollCompleted: finished transfers reach their handles
//    4. GUI frame start            GUI::BeginFrame: no commands, colour white, depth 0
//    5. UI pointer                 EventSystem::ReadPointer: presses, hover, button clicks
//    6. pointer events             PointerEvents::Dispatch: OnMouseDown/Drag/Up on colliders
//    7. Start                      components not yet started, created before this frame
//    8. Update                     every active and enabled component, in creation order
//    9. routines                   Routines::Tick: those whose waits elapsed
//   10. tweens                     Tween::Tick
//   11. LateUpdate
//   12. animation evaluation       Animator::EvaluateAll: poses, then animation events
//   13. sorting followers          SortingFollower::ApplyAll: pieces take their leader's depth
//   14. GUI passes                 GUI::RunPasses: OnGUI in the layout pass, then in the repaint pass
//   15. UI frame end               EventSystem::EndFrame: a press away from the selection drops it
//   16. draw                       Engine::Draw: the backend's draw handler   (also paused)
//   17. destroys                   OnDisable, OnDestroy, then the memory
//   18. pending scene load         SceneManager::ProcessPendingLoad
//
// The application is paused while the installed pause test says so (an advert covers the game):
// such a frame runs only the steps marked to run while paused, and the game's clocks and frame
// count stand still; only Time::unscaledDeltaTime takes the frame's real length.
class Engine {
 public:
  // Runs one frame that lasted `realSeconds` of real time: advances the frame count and the
  // clocks, then every installed step in order (or, paused, the paused steps alone).
  static void Step(float realSeconds);
  // Replaces the frame's steps and the pause test (InstallEngine does this; nothing else should).
  static void Install(std::vector<FrameStep> steps, bool (*paused)() = nullptr);

  // The backend's drawing (a window or an offscreen capture), run by the draw step; an empty
  // function draws nothing. The handler may replace itself while it runs.
  static void SetDrawHandler(std::function<void()> handler);
  static void Draw();
};
