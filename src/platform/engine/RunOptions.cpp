/*
 * Turns the command line into a RunOptions in one pass from left to right. Flags set a bool, the
 * other options take the next argument as their value, and the two numeric ones are range-checked.
 * Parsing stops at the first error, with the options read before it already stored in out; an
 * option given twice keeps its last value.
 */
#include "platform/engine/RunOptions.h"

#include <charconv>
#include <cmath>

namespace {
// Succeeds only when the whole text is the number: "12" passes, while "12x", " 12" and an empty
// text fail. For "12x", out has already become 12 when false comes back.
template <class T>
bool Number(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

bool ParseRunOptions(int argc, const char* const* argv, RunOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") out.headless = true;
    else if (arg == "--validate") out.validate = true;
    else if (arg == "--help" || arg == "-h") out.help = true;
    else if (arg == "--test-adverts") out.testAdverts = true;
    else {
      std::string* text = arg == "--scene"      ? &out.scene
                          : arg == "--script"   ? &out.script
                          : arg == "--dump"     ? &out.dump
                          : arg == "--data-dir" ? &out.dataDir
                          : arg == "--content"  ? &out.content
                          : arg == "--screenshot" ? &out.screenshot
                                                : nullptr;
      bool numeric = arg == "--frames" || arg == "--step";
      if (!text && !numeric) {
        error = "unknown option '" + arg + "'";
        return false;
      }
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      std::string value = argv[++i];
      if (text) {
        *text = value;
      } else if (arg == "--frames") {
        if (!Number(value, out.frames) || out.frames < 0) {
          error = "--frames needs a whole number of frames, not '" + value + "'";
          return false;
        }
      } else if (!Number(value, out.step) || !std::isfinite(out.step) || out.step <= 0 || out.step > 1) {
        // The isfinite test is needed because from_chars also reads "nan", which would pass both
        // comparisons; 0 is refused and 1 is accepted.
        error = "--step needs seconds between 0 and 1, not '" + value + "'";
        return false;
      }
    }
  }
  return true;
}

const char* RunOptionsUsage() {
  return "usage: playtown [--scene NAME] [--frames N] [--data-dir DIR] [--content DIR]\n"
         "       playtown --headless --scene NAME [--frames N] [--step SECONDS] [--script FILE]\n"
         "                [--dump FILE] [--screenshot FILE.png] [--test-adverts] [--data-dir DIR]\n"
         "                [--content DIR]\n"
         "       playtown --validate [--content DIR]\n";
}
