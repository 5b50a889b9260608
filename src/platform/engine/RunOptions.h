#pragma once
#include <string>

// The game's command line, parsed once in main and handed to the chosen backend.
struct RunOptions {
  bool headless = false;
  bool validate = false;
  bool help = false;
  bool testAdverts = false;  // headless: show the stand-ins' test adverts, as the window does
  std::string scene;    // name in the build list, or a path to a .json scene file
  int frames = -1;      // headless: frames to run after the script (-1: 1 without a script, 0 with
                        // one); in a window: frames until it closes by itself (-1: never)
  std::string script;   // headless input script
  std::string dump;     // state dump written at the end
  std::string screenshot;  // PNG of the last headless frame
  std::string dataDir;  // persistent data folder
  std::string content;  // content folder
  float step = 1.0f / 60.0f;  // seconds per headless frame
};

// False with `error` set for an unknown option, a missing value or a bad number.
bool ParseRunOptions(int argc, const char* const* argv, RunOptions& out, std::string& error);
const char* RunOptionsUsage();
