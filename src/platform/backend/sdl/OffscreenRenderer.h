#pragma once
#include <memory>
#include <string>

#include "platform/backend/sdl/FrameRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

// Draws the game without a display: SDL's software renderer into a surface, with the same
// FrameRenderer as the window. For the headless runner's screenshots, tests and benchmarks.
class OffscreenRenderer {
 public:
  // A target of `width` x `height` pixels, which also become the game's Screen size.
  // ok() is false (after one log line) when the target cannot be made.
  OffscreenRenderer(int width, int height, const std::string& fontFolder = TextRenderer::kDejaVuFolder,
                    int rasterThreads = 1);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ok() const { return frame_ != nullptr; }
  // Draws the game's current state now.
  void Draw();
  // Draws it as a single picture, holding one piece of art at a time (FrameRenderer::DrawOnce).
  void DrawOnce();
  // In the Draw phase of the next frame, draws and writes the picture to `file` as PNG.
  void CaptureNextFrame(const std::string& file);
  // Whether the last capture was written (false, after a log line, when it could not be).
  bool captureSaved() const { return captureSaved_; }
  // Writes the last drawing as PNG; false with one log line on failure.
  bool SavePng(const std::string& file);
  // The colour of the pixel at (x, y) of the last drawing, counted from the top-left corner.
  Color PixelAt(int x, int y) const;

  FrameRenderer& frame() { return *frame_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  // ARGB8888 words to the byte order of SDL_PIXELFORMAT_RGBA32, and back.
  void SwapRedAndBlue();

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameRenderer> frame_;
  std::string pendingCapture_;
  bool captureSaved_ = false;
};
