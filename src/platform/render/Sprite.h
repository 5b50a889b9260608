#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"

// A picture from content/art (SVG or PNG), 100 pixels per world unit.
class Sprite {
 public:
  std::string name;  // "apple" for content/art/apple.svg; readable by game code
  std::string file;  // full path of the source file
  float pixelsPerUnit = 100;
  Vector2 pixelSize;         // picture size in pixels
  Vector2 pivot{0.5f, 0.5f}; // 0..1 from the bottom-left corner
  Vector2 sizeInUnits() const { return pixelSize * (1.0f / pixelsPerUnit); }
  // Loads (once) and caches a sprite by name; nullptr with one log line when missing.
  static std::shared_ptr<Sprite> Load(const std::string& name);
};
