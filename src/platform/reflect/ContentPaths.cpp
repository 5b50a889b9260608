/*
 * Keeps the content folder in one process-wide value, which ContentPath reads at each call, so a
 * changed root affects later paths only.
 */
#include "platform/reflect/ContentPaths.h"

#include <cstdlib>

#include "platform/core/ProcessValue.h"

namespace {
std::string DefaultRoot() {
  // A variable set to an empty string counts as unset.
  const char* env = std::getenv("PLAYTOWN_CONTENT_DIR");
  return std::string(env && *env ? env : PLAYTOWN_SOURCE_DIR "/content");
}
std::string& Root() {
  static ProcessValue<std::string> root{DefaultRoot()};
  return root;
}
}  // namespace

const std::string& ContentRoot() { return Root(); }
void SetContentRoot(const std::string& folder) { Root() = folder; }
std::string ContentPath(const std::string& relative) { return Root() + "/" + relative; }
