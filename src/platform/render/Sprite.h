#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

// Widths of the edges a sliced sprite keeps unstretched, in pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  friend bool operator==(SpriteBorder, SpriteBorder) = default;
};

// The rectangle a sprite covers in its object's local space, in world units.
struct SpriteRect {
  Vector2 min, max;
};

// A picture from content/art (SVG or PNG), 100 pixels per world unit, or one made at run time
// from pixels (a downloaded picture).
class Sprite {
 public:
  std::string name;  // "apple" for content/art/apple.svg; readable by game code
  std::string file;  // full path of the source file
  float pixelsPerUnit = 100;
  Vector2 pixelSize;         // picture size in pixels
  Vector2 pivot{0.5f, 0.5f}; // 0..1 from the bottom-left corner
  SpriteBorder border;       // sliced drawing keeps these edges
  // The pixels of a picture made at run time: 8-bit red, green, blue, alpha, rows from the top,
  // pixelSize wide and high; null for pictures from files. Shared, never changed.
  std::shared_ptr<const std::vector<std::uint8_t>> pixels;
  Vector2 sizeInUnits() const { return pixelSize * (1.0f / pixelsPerUnit); }
  // The rectangle covered when drawn `size` units large with the pivot at the origin; flipX
  // mirrors it about the pivot.
  SpriteRect LocalRect(Vector2 size, bool flipX) const;
  // Loads (once) and caches a sprite by name; nullptr with one log line when missing.
  // Reads only the picture's size (SVG root width/height or viewBox, PNG header); the pivot is
  // bottom-centre unless content/art/sprites.json gives another ({"name": {"pivot": [x, y],
  // "border": [left, bottom, right, top]}}).
  static std::shared_ptr<Sprite> Load(const std::string& name);
  // A sprite showing `rgba` (width * height * 4 bytes, rows from the top) with the pivot given as
  // fractions from the bottom-left corner; nullptr when the bytes do not match the size.
  static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height,
                                            std::shared_ptr<const std::vector<std::uint8_t>> rgba, Vector2 pivot);
};
