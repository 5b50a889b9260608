/*
 * Turns the bytes of a picture file into tightly packed RGBA pixels. Decode loads them through
 * SDL_image, has SDL convert the surface to one fixed format, and copies that into a vector, so
 * the result holds no SDL memory.
 */
#include "platform/net/RgbaImage.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

#include "platform/net/ImageLibrary.h"

namespace {
// The image library keeps process-wide state (its loaded codecs), so decodes take turns.
std::mutex decodeMutex;
}  // namespace

std::optional<RgbaImage> RgbaImage::Decode(std::string_view bytes, std::string& error) {
  // Taken before the library is fetched, so loading it and reading its error text are covered as
  // well.
  std::lock_guard lock(decodeMutex);
  const ImageLibrary* codecs = ImageLibrary::Get(error);
  if (!codecs) {
    error = "image could not be decoded: " + error;
    return std::nullopt;
  }
  // SDL takes the length as an int, which a larger size would overflow.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    error = "image could not be decoded: too large";
    return std::nullopt;
  }

  // The stream reads the caller's bytes in place, and load_rw closes it even when loading fails.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = stream ? codecs->load_rw(stream, /*freesrc=*/1) : nullptr;
  if (!loaded) {
    error = std::string("image could not be decoded: ") + IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = std::string("image could not be converted: ") + SDL_GetError();
    return std::nullopt;
  }
  RgbaImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  // Copied row by row because SDL may pad its rows: at width 3 a row has 12 bytes of pixels, while
  // the pitch may be 16.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.pixels.data() + y * rowBytes,
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
  SDL_FreeSurface(rgba);
  return image;
}

void RgbaImage::ReleaseThreadState() { SDL_TLSCleanup(); }
