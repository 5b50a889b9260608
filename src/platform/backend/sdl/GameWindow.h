#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/sdl/FrameRenderer.h"
#include "platform/backend/sdl/SdlEventFeed.h"

struct SDL_Window;
struct SDL_Renderer;

struct WindowOptions {
  int width = 1280;  // window size in screen units; dense screens give more drawable pixels
  int height = 720;
  bool fullscreen = false;
  int frames = -1;  // the window closes by itself after this many frames; -1: when the player closes it
  // Runs once the window is open, the sound device chosen and Screen set to the drawable's
  // size (load the first scene here); false ends the run with exit status 1.
  std::function<bool()> start;
};

// The game's desktop window: a resizable, high-density aware window drawn with vsync (on SDL's
// software renderer where the accelerated one is GL on the CPU), that steps the engine with the
// real frame time (at most 0.1 s a frame) at 60 Hz and draws only the frames that change the
// picture (FrameRenderer::Changed, window exposure), plays sound through the
// sound device and feeds the pointer and the back key. F11 toggles fullscreen, F1 the developer
// overlay, F12 saves a screenshot into the data folder.
class GameWindow {
 public:
  // The line printed when there is no display to open a window on.
  static constexpr const char* kNoDisplay =
      "No display found: run headless with: playtown --headless --scene NAME --frames N --screenshot FILE.png";

  // Opens the window and runs the game until the window is closed, the game quits or the process
  // is asked to stop (SIGINT, SIGTERM), then tells the game it closes (Application::OnClosing)
  // and takes it down (ProcessState::ResetAll). The platform's going-to-background event raises
  // Application::OnEnteringBackground. Returns the exit status: 0 after a clean end, 1 when
  // `start` fails or no window can be opened, 2 (after printing kNoDisplay) when there is no
  // display.
  static int Run(const WindowOptions& options);

 private:
  GameWindow() = default;
  ~GameWindow();
  int Open(const WindowOptions& options);
  void Loop(int frames);
  // False when the game should end.
  bool HandleEvent(const SDL_Event& event);
  void FollowDrawableSize();
  void SaveScreenshot();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
  SdlEventFeed events_;
  bool screenshotRequested_ = false;
  bool repaint_ = true;  // the window's picture must be drawn again, whatever the frame holds
  bool drawn_ = false;   // this frame was drawn, to be presented
  bool videoStarted_ = false;
};
