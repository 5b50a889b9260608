/*
 * Holds the content folder that relative paths are joined to, chosen on first use and replaceable
 * afterwards.
 */
#include "platform/content/ContentPaths.h"

#include <cstdlib>

namespace {
std::string& Root() {
  static std::string root = [] {
    const char* env = std::getenv("PLAYTOWN_CONTENT_DIR");
    // A variable that is set but empty counts as unset.
    return std::string(env && *env ? env : PLAYTOWN_SOURCE_DIR "/content");
  }();
  return root;
}
}  // namespace

const std::string& ContentRoot() { return Root(); }
void SetContentRoot(const std::string& folder) { Root() = folder; }
std::string ContentPath(const std::string& relative) { return Root() + "/" + relative; }
