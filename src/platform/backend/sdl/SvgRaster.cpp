/*
 * Renders an SVG file onto a cairo canvas with librsvg, then copies the pixels into a new SDL
 * surface. The copy is needed because the two sides store translucent colours differently.
 * Failures at any stage go through SDL_SetError, and the GLib and cairo objects are released on
 * each path.
 */
#include "platform/backend/sdl/SvgRaster.h"

#include <SDL2/SDL.h>
#include <librsvg/rsvg.h>

#include <cstdint>

namespace {
// Cairo keeps colours multiplied by alpha; SDL's blending expects them straight.
void CopyUnpremultiplied(cairo_surface_t* from, SDL_Surface* to) {
  const auto* src = cairo_image_surface_get_data(from);
  const int srcPitch = cairo_image_surface_get_stride(from);
  // Each side has its own row length in bytes, so rows are found separately and not copied as one
  // block.
  for (int y = 0; y < to->h; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(src + y * srcPitch);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
    for (int x = 0; x < to->w; ++x) {
      uint32_t p = in[x];
      uint32_t a = p >> 24;
      // Both forms agree at full alpha, and alpha 0 must not reach the division below.
      if (a == 0 || a == 255) {
        out[x] = a == 0 ? 0 : p;
        continue;
      }
      // Adding a / 2 rounds to the nearest value: at alpha 128 a stored 64 gives (16320 + 64) /
      // 128 = 128.
      auto straight = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
      out[x] = a << 24 | straight(p >> 16 & 0xff) << 16 | straight(p >> 8 & 0xff) << 8 | straight(p & 0xff);
    }
  }
}
}  // namespace

SDL_Surface* RasteriseSvg(const std::string& file, int w, int h) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (!handle) {
    // The text is formatted into SDL's own buffer, so the GError can be freed straight after.
    // Passing it through "%s" keeps percent signs in it from being read as formats.
    SDL_SetError("%s", error ? error->message : "unreadable SVG");
    if (error) g_error_free(error);
    return nullptr;
  }
  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(canvas);
  RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(handle);
  // Cairo may hold back drawing, so it has to be flushed before the pixels are read directly.
  cairo_surface_flush(canvas);

  SDL_Surface* surface = nullptr;
  if (!drawn) {
    SDL_SetError("%s", error ? error->message : "the SVG could not be drawn");
  } else if (cairo_surface_status(canvas) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports failure through a status on the surface, not through a null pointer.
    SDL_SetError("%s", cairo_status_to_string(cairo_surface_status(canvas)));
  } else if ((surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888))) {
    CopyUnpremultiplied(canvas, surface);
  }
  if (error) g_error_free(error);
  cairo_surface_destroy(canvas);
  return surface;
}
