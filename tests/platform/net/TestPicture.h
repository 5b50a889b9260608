#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

// A picture for download tests: `width` x `height` RGBA pixels, each made by `pixel(x, y, channel)`.
template <class PixelFunction>
std::vector<std::uint8_t> TestPixels(int width, int height, PixelFunction pixel) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int channel = 0; channel < 4; ++channel) pixels.push_back(static_cast<std::uint8_t>(pixel(x, y, channel)));
  return pixels;
}

// The pixels as PNG file bytes.
inline std::string PngOf(std::vector<std::uint8_t> pixels, int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  std::string png(64 * 1024 + pixels.size(), '\0');
  SDL_RWops* stream = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  IMG_SavePNG_RW(surface, stream, 0);
  png.resize(static_cast<size_t>(SDL_RWtell(stream)));
  SDL_RWclose(stream);
  SDL_FreeSurface(surface);
  return png;
}
