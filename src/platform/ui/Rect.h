#pragma once
#include "platform/core/Math.h"

// An axis-aligned rectangle: corner (x, y) and size. UI layout uses screen pixels with y upwards
// from the bottom-left corner; the immediate-mode GUI uses pixels with y downwards from the
// top-left corner, as immediate GUIs do. Which one a rectangle is in is stated where it is used.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(Rect, Rect) = default;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};
