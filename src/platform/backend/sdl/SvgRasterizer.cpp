#include "platform/backend/sdl/SvgRasterizer.h"

#include <SDL2/SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace {
template <class T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const {
    if (p) Free(p);
  }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using Cairo = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;

void FreeHandle(RsvgHandle* handle) { g_object_unref(handle); }
using Handle = std::unique_ptr<RsvgHandle, Deleter<RsvgHandle, FreeHandle>>;

std::string TakeMessage(GError* error, const char* fallback) {
  std::string message = error && error->message ? error->message : fallback;
  if (error) g_error_free(error);
  return message;
}
}  // namespace

SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height, std::string& error) {
  GError* gerror = nullptr;
  Handle handle(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror));
  if (!handle) {
    error = TakeMessage(gerror, "not an SVG picture");
    return nullptr;
  }
  // Cairo draws straight into the surface's pixels (premultiplied ARGB32 in native-endian words,
  // the layout of ARGB8888 with rows of the same stride), so the picture is held once.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out || out->pitch != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
    error = out ? "no picture layout that cairo draws into" : "no memory for a " + std::to_string(width) + " x " +
                                                                 std::to_string(height) + " picture";
    if (out) SDL_FreeSurface(out);
    return nullptr;
  }
  auto* pixels = static_cast<unsigned char*>(out->pixels);
  {
    CairoSurface target(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, out->pitch));
    Cairo cr(cairo_create(target.get()));
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
      error = TakeMessage(gerror, "the picture could not be drawn");
      SDL_FreeSurface(out);
      return nullptr;
    }
    cairo_surface_flush(target.get());
  }
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + y * out->pitch);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 0 || a == 255) {
        row[x] = a == 0 ? 0 : p;
        continue;
      }
      auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      row[x] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
  }
  return out;
}
