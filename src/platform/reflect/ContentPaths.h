#pragma once
#include <string>

// Where the game's content lives: the environment variable PLAYTOWN_CONTENT_DIR, else the
// content/ folder of the source tree the game was built from.
const std::string& ContentRoot();
// Until the process reset, which goes back to the folder chosen at process start.
void SetContentRoot(const std::string& folder);
// ContentRoot() + "/" + relative
std::string ContentPath(const std::string& relative);
