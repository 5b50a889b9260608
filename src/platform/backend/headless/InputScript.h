#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

// A headless input script: plain text, one step a line, '#' starts a comment.
//   frames N            run N frames
//   press X Y           primary pointer down at screen pixels (y up), then one frame
//   move X Y            pointer moves there, then one frame
//   press-world X Y     the same in world units, through the main camera
//   move-world X Y
//   release             pointer up, then one frame
//   back                back key down for one frame
//   dump [FILE]         write the state dump now (to FILE, or beside the --dump file)
struct ScriptStep {
  enum class Kind { Frames, Press, Move, PressWorld, MoveWorld, Release, Back, Dump };
  Kind kind = Kind::Frames;
  int line = 0;
  int frames = 0;
  Vector2 at;
  std::string file;
};

class InputScript {
 public:
  static constexpr int kMaxFrames = 10'000'000;
  // Parses `text`; false with one error a bad line ("LABEL:LINE: reason") in `errors`.
  static bool Parse(const std::string& text, const std::string& label, std::vector<ScriptStep>& steps,
                    std::vector<std::string>& errors);
  // Reads and parses the file at `path` (at most 1 MB).
  static bool Read(const std::string& path, std::vector<ScriptStep>& steps, std::vector<std::string>& errors);
};
