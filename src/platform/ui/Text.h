#pragma once

#include <string>

#include "platform/ui/Graphic.h"

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A line (or lines) of text in the UI, placed inside its rectangle by `alignment`.
class Text : public Graphic {
 public:
  Text() { color = Color::black(); }

  std::string text;
  int fontSize = 14;  // reference pixels; the canvas scales it with the screen
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool bold = false;

  static void Fields(FieldList<Text>& f);
};
