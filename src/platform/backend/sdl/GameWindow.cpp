#include "platform/backend/sdl/GameWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <thread>

#include "platform/audio/AudioBackend.h"
#include "platform/backend/sdl/DeviceAudioBackend.h"
#include "platform/camera/Camera.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ProcessState.h"
#include "platform/net/Application.h"
#include "platform/net/ImageLibrary.h"
#include "platform/storage/DataFolder.h"

namespace {
constexpr float kMaxFrameSeconds = 0.1f;
constexpr float kFrameSeconds = 1.0f / 60;

// Drivers SDL falls back to when there is no display; chosen on purpose only through
// SDL_VIDEODRIVER.
bool IsDisplayless(const char* driver) {
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// Mesa's llvmpipe and its kin run GL on the CPU, several times slower than SDL's own software
// renderer at drawing the same frame.
bool IsSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(0x1F01)) : nullptr;  // GL_RENDERER
  if (!name) return false;
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (SDL_strstr(name, software)) return true;
  return false;
}

// Without a render node (nor the proprietary driver's device) there is no graphics driver, and
// the only GL to be had runs on the CPU: not worth loading to find that out.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return std::filesystem::exists("/dev/nvidia0", ec);
#else
  return true;
#endif
}

// Window events after which the picture on screen must be drawn again.
bool NeedsRepaint(Uint8 event) {
  return event == SDL_WINDOWEVENT_EXPOSED || event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_RESTORED ||
         event == SDL_WINDOWEVENT_SIZE_CHANGED || event == SDL_WINDOWEVENT_MAXIMIZED;
}

std::string ScreenshotName() {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  return std::string("screenshot-") + stamp + ".png";
}
}  // namespace

int GameWindow::Run(const WindowOptions& options) {
  GameWindow window;
  if (int status = window.Open(options); status != 0) return status;
  if (options.start && !options.start()) return 1;
  window.Loop(options.frames);
  // The game ends cleanly: it hears that it closes (the scene saves what the child left), then
  // the scene is taken down (OnDisable, OnDestroy) while the window, the sound device and the
  // engine's services still exist.
  Application::NotifyClosing();
  ProcessState::ResetAll();
  return 0;
}

GameWindow::~GameWindow() {
  Engine::SetDrawHandler(nullptr);
  if (frame_) AudioBackend::Install(nullptr);  // closes the sound device
  frame_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GameWindow::Open(const WindowOptions& options) {
  // Touches are read as touches: the system's mouse made from them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  // Without a session folder there is no Wayland display, and probing for one prints a line.
  if (!chosen && !SDL_getenv("XDG_RUNTIME_DIR") && !SDL_getenv("WAYLAND_DISPLAY"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
  videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoStarted_ || (!chosen && IsDisplayless(SDL_GetCurrentVideoDriver()))) {
    Debug::Log(kNoDisplay);
    return 2;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Playtown", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                             flags);
  if (window_ && HasGraphicsDevice())
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ && IsSoftwareGl(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (window_ && !renderer_) {
    // Otherwise SDL would present the software renderer's frames through GL, on the CPU again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Debug::Log(std::string("The game's window could not be opened: ") + SDL_GetError());
    return 1;
  }
  // A scene's first frame rasterises its pictures on most of the machine's cores.
  const int rasterThreads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  frame_ = std::make_unique<FrameRenderer>(renderer_, TextRenderer::kDejaVuFolder, rasterThreads);
  FollowDrawableSize();
  AudioBackend::Install(DeviceAudioBackend::Open());
  AudioClip::renderOnLoad = true;  // the scene's sounds render on a worker while it loads and plays
  // A frame that would look like the one on screen is neither drawn nor presented.
  Engine::SetDrawHandler([this] {
    frame_->Build();
    drawn_ = frame_->Changed() || repaint_ || screenshotRequested_ || frame_->overlay.visible;
    if (drawn_) frame_->Submit();
  });
  return 0;
}

void GameWindow::Loop(int frames) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  float seconds = Time::fixedStep;
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    SDL_Event event;
    bool running = true;
    while (SDL_PollEvent(&event)) running = HandleEvent(event) && running;
    if (!running) return;
    FollowDrawableSize();
    drawn_ = false;
    Engine::Step(std::clamp(seconds, 0.0f, kMaxFrameSeconds));
    if (drawn_) {
      if (screenshotRequested_) SaveScreenshot();
      SDL_RenderPresent(renderer_);
      repaint_ = false;
    }
    if (Application::isQuitRequested()) return;
    // The loop keeps to 60 Hz. A present that waited for the display has spent the frame's time
    // already; one that claims to wait but does not (a virtual display, a driver without it), a
    // minimised window and a frame not presented sleep the rest, rather than spin a core.
    Uint64 now = SDL_GetPerformanceCounter();
    double spent = static_cast<double>(now - last) / frequency;
    if (spent < kFrameSeconds) {
      SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
      now = SDL_GetPerformanceCounter();
    }
    seconds = static_cast<float>(static_cast<double>(now - last) / frequency);
    last = now;
  }
}

bool GameWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:  // also SIGINT and SIGTERM, which SDL turns into this event
    case SDL_APP_TERMINATING:
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      Application::NotifyEnteringBackground();
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events_.Cancel();
      if (NeedsRepaint(event.window.event)) repaint_ = true;
      return true;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_F11) {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      } else if (event.key.keysym.sym == SDLK_F1) {
        frame_->overlay.visible = !frame_->overlay.visible;
      } else if (event.key.keysym.sym == SDLK_F12) {
        screenshotRequested_ = true;
      }
      break;
    default:
      break;
  }
  events_.Handle(event);
  return true;
}

void GameWindow::FollowDrawableSize() {
  int w = 0, h = 0, windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_GetWindowSize(window_, &windowW, &windowH);
  Screen::width = std::max(w, 1);
  Screen::height = std::max(h, 1);
  events_.SetSizes(w, h, windowW, windowH);
}

void GameWindow::SaveScreenshot() {
  screenshotRequested_ = false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  std::string file = DataFolder::PathJoin(DataFolder::Path(), ScreenshotName());
  std::string error;
  const ImageLibrary* image = ImageLibrary::Get(error);
  bool saved = image && shot &&
               SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
               image->save_png(shot, file.c_str()) == 0;
  Debug::Log(saved ? "Screenshot saved: " + file
                   : "Screenshot " + file + " could not be written: " + (image ? SDL_GetError() : error));
  if (shot) SDL_FreeSurface(shot);
}
