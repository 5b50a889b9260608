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

  static void Fields(FieldList<Text>& f) {
    f.Inherit<Graphic>()
        .Add("text", &Text::text)
        .Add("fontSize", &Text::fontSize)
        .AddEnum("alignment", &Text::alignment,
                 {{"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
                  {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
                  {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
                  {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
                  {"LowerRight", TextAlignment::LowerRight}})
        .Add("bold", &Text::bold);
  }
};
