/*
 * Draws frames into a memory surface through SDL's software renderer and gives back the result as
 * a PNG or as single pixels. The constructor builds surface, renderer and frame_ in that order,
 * each resting on the one before, and Draw and DrawOnce do nothing when that chain broke. A
 * capture waits as the Engine's draw handler, which draws and then saves. SavePng and PixelAt read
 * surface_ itself, so they show whatever was drawn last.
 */
#include "platform/backend/sdl/OffscreenRenderer.h"

#include <SDL2/SDL.h>

#include "platform/camera/Camera.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/net/ImageLibrary.h"

OffscreenRenderer::OffscreenRenderer(int width, int height, const std::string& fontFolder, int rasterThreads) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!renderer_) {
    Debug::Log("No offscreen picture of " + std::to_string(width) + " x " + std::to_string(height) +
               " could be made: " + SDL_GetError());
    return;
  }
  Screen::width = width;
  Screen::height = height;
  frame_ = std::make_unique<FrameRenderer>(renderer_, fontFolder, rasterThreads);
}

OffscreenRenderer::~OffscreenRenderer() {
  // A name still held here means the draw handler has not run and would call into a destroyed
  // object. With none pending, the handler is left alone.
  if (!pendingCapture_.empty()) Engine::SetDrawHandler(nullptr);
  // Torn down in reverse order of creation: frame_ was built on the renderer, and the renderer
  // draws into the surface.
  frame_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Draw() {
  if (!frame_) return;
  frame_->Draw();
  SDL_RenderPresent(renderer_);
}

void OffscreenRenderer::DrawOnce() {
  if (!frame_) return;
  frame_->DrawOnce();
  SDL_RenderPresent(renderer_);
}

void OffscreenRenderer::CaptureNextFrame(const std::string& file) {
  // A second call before that frame replaces the name, so only the later file is written.
  pendingCapture_ = file;
  captureSaved_ = false;
  Engine::SetDrawHandler([this] {
    std::string to = std::move(pendingCapture_);
    pendingCapture_.clear();
    Engine::SetDrawHandler(nullptr);
    Draw();
    captureSaved_ = SavePng(to);
  });
}

bool OffscreenRenderer::SavePng(const std::string& file) {
  if (!surface_) {
    Debug::Log("Screenshot " + file + " could not be written: no picture");
    return false;
  }
  // The encoder takes red, green, blue and alpha bytes in that order: rather than have it convert
  // a copy of the picture, the drawing's own pixels are put in that order while it writes them.
  SwapRedAndBlue();
  // This surface borrows the pixels of surface_ without copying them, so freeing it below leaves
  // the picture in place.
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(surface_->pixels, surface_->w, surface_->h, 32,
                                                         surface_->pitch, SDL_PIXELFORMAT_RGBA32);
  std::string error;
  const ImageLibrary* image = ImageLibrary::Get(error);
  const bool saved = image && rgba && image->save_png(rgba, file.c_str()) == 0;
  if (!saved) Debug::Log("Screenshot " + file + " could not be written: " + (image ? SDL_GetError() : error));
  SDL_FreeSurface(rgba);
  // The second swap restores the drawing, whether or not the write succeeded.
  SwapRedAndBlue();
  return saved;
}

void OffscreenRenderer::SwapRedAndBlue() {
  static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 words are B, G, R, A bytes only on little-endian machines");
  for (int y = 0; y < surface_->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
    for (int x = 0; x < surface_->w; ++x) {
      const Uint32 p = row[x];
      // Alpha and green stay while the outer two colours trade places: 0xFF112233 becomes
      // 0xFF332211, which lies in memory as 11 22 33 FF. Doing it twice gives the first value
      // back.
      row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
  }
}

Color OffscreenRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
  // The pitch is in bytes and may exceed the width times 4, so rows are stepped by pitch / 4
  // pixels.
  Uint32 pixel = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
