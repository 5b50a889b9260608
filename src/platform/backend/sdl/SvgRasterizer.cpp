#include "platform/backend/sdl/SvgRasterizer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

#include "platform/backend/sdl/SvgLibrary.h"

namespace {
std::string TakeMessage(const SvgLibrary& lib, GError* error, const char* fallback) {
  std::string message = error && error->message ? error->message : fallback;
  if (error) lib.error_free(error);
  return message;
}

// Turns cairo's premultiplied pixels into the straight alpha SDL blends with, in place.
void Unpremultiply(SDL_Surface* surface) {
  auto* pixels = static_cast<unsigned char*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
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
}
}  // namespace

SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height, std::string& error) {
  const SvgLibrary* lib = SvgLibrary::Get(error);
  if (!lib) return nullptr;
  GError* gerror = nullptr;
  std::unique_ptr<RsvgHandle, decltype(lib->object_unref)> handle(
      lib->handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror), lib->object_unref);
  if (!handle) {
    error = TakeMessage(*lib, gerror, "not an SVG picture");
    return nullptr;
  }
  // Cairo draws straight into the surface's pixels (premultiplied ARGB32 in native-endian words,
  // the layout of ARGB8888 with rows of the same stride), so the picture is held once.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    error = "no memory for a " + std::to_string(width) + " x " + std::to_string(height) + " picture";
    return nullptr;
  }
  if (out->pitch != lib->format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
    error = "no picture layout that cairo draws into";
    SDL_FreeSurface(out);
    return nullptr;
  }
  cairo_surface_t* target = lib->image_surface_create_for_data(static_cast<unsigned char*>(out->pixels),
                                                               CAIRO_FORMAT_ARGB32, width, height, out->pitch);
  cairo_t* cr = lib->create(target);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = lib->handle_render_document(handle.get(), cr, &viewport, &gerror);
  lib->destroy(cr);
  lib->surface_flush(target);
  lib->surface_destroy(target);
  if (!drawn) {
    error = TakeMessage(*lib, gerror, "the picture could not be drawn");
    SDL_FreeSurface(out);
    return nullptr;
  }
  Unpremultiply(out);
  return out;
}
