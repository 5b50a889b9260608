#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A decoded picture: 8-bit red, green, blue, alpha per pixel, rows top to bottom.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  // Decodes PNG or JPEG file bytes; on failure returns nothing and sets `error`.
  // Safe to call from any one thread at a time.
  static std::optional<RgbaImage> Decode(std::string_view bytes, std::string& error);
  // Frees what decoding keeps per thread (the image library's error text); a thread that decoded
  // calls it before it ends.
  static void ReleaseThreadState();
};
