#include <cstdio>
#include <string>

#include "platform/backend/RunOptions.h"
#include "platform/backend/headless/HeadlessRunner.h"

int main(int argc, char** argv) {
  RunOptions options;
  std::string error;
  if (!ParseRunOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "playtown: %s\n%s", error.c_str(), RunOptionsUsage());
    return 2;
  }
  if (options.help) {
    std::printf("%s", RunOptionsUsage());
    return 0;
  }
  if (options.validate) return RunValidate(options);
  if (options.headless) return RunHeadless(options);
  std::fprintf(stderr, "playtown: the window backend is not built yet; use --headless\n");
  return 2;
}
