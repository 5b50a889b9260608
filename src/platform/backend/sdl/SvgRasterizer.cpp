#include "platform/backend/sdl/SvgRasterizer.h"

#include <algorithm>
#include <memory>

#include "platform/backend/sdl/SvgLibrary.h"

namespace {
std::string TakeMessage(const SvgLibrary& lib, GError* error, const char* fallback) {
  std::string message = error && error->message ? error->message : fallback;
  if (error) lib.error_free(error);
  return message;
}

// Turns cairo's premultiplied pixels into the straight alpha SDL blends with, in place; true when
// every pixel is opaque.
bool Unpremultiply(unsigned char* pixels, int pitch, int width, int height) {
  bool opaque = true;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + y * pitch);
    for (int x = 0; x < width; ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 255) continue;
      opaque = false;
      if (a == 0) {
        row[x] = 0;
        continue;
      }
      auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      row[x] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
  }
  return opaque;
}
}  // namespace

int SvgRowBytes(int width) { return width * 4; }

bool RasteriseSvg(const std::string& svg, const SvgPart& part, void* pixels, int pitch, bool& opaque,
                  std::string& error) {
  const int width = part.partWidth, height = part.partHeight;
  const SvgLibrary* lib = SvgLibrary::Get(error);
  if (!lib) return false;
  // Cairo draws straight into the pixels (premultiplied ARGB32 in native-endian words, the layout
  // of ARGB8888), so the picture is held once.
  if (pitch != SvgRowBytes(width) || pitch != lib->format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) {
    error = "no picture layout that cairo draws into";
    return false;
  }
  GError* gerror = nullptr;
  std::unique_ptr<RsvgHandle, decltype(lib->object_unref)> handle(
      lib->handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror), lib->object_unref);
  if (!handle) {
    error = TakeMessage(*lib, gerror, "not an SVG picture");
    return false;
  }
  auto* bytes = static_cast<unsigned char*>(pixels);
  std::fill(bytes, bytes + static_cast<size_t>(pitch) * static_cast<size_t>(height), 0);
  cairo_surface_t* target = lib->image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, pitch);
  cairo_t* cr = lib->create(target);
  // Moved by whole pixels, the part holds exactly the pixels of the whole picture it covers.
  lib->translate(cr, -part.x, -part.y);
  RsvgRectangle viewport{0, 0, static_cast<double>(part.width), static_cast<double>(part.height)};
  double ownWidth = 0, ownHeight = 0;
  if (lib->handle_get_intrinsic_size_in_pixels(handle.get(), &ownWidth, &ownHeight) && ownWidth > 0 && ownHeight > 0) {
    // Stretched on each axis: drawn into the viewport, a picture would keep its proportions.
    lib->scale(cr, part.width / ownWidth, part.height / ownHeight);
    viewport = {0, 0, ownWidth, ownHeight};
  }
  const bool drawn = lib->handle_render_document(handle.get(), cr, &viewport, &gerror);
  lib->destroy(cr);
  lib->surface_flush(target);
  lib->surface_destroy(target);
  if (!drawn) {
    error = TakeMessage(*lib, gerror, "the picture could not be drawn");
    return false;
  }
  opaque = Unpremultiply(bytes, pitch, width, height);
  return true;
}
