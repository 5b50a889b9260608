/*
 * Writes log lines to standard error and keeps recent ones in a shared buffer that Contains
 * searches under the same mutex as Log.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex logMutex;
std::vector<std::string> lines;
bool echo = true;
constexpr size_t kMaxKeptLines = 10000;
}  // namespace

void Debug::Log(const std::string& line) {
  std::lock_guard lock(logMutex);
  if (echo) std::fprintf(stderr, "%s\n", line.c_str());
  // At 10000 lines the oldest 5000 go together, leaving 5001 after the push, so the shift is not
  // paid on each call.
  if (lines.size() >= kMaxKeptLines) lines.erase(lines.begin(), lines.begin() + kMaxKeptLines / 2);
  lines.push_back(line);
}

const std::vector<std::string>& Debug::Lines() { return lines; }

void Debug::ClearLines() {
  std::lock_guard lock(logMutex);
  lines.clear();
}

void Debug::SetEcho(bool value) { echo = value; }

bool Debug::Contains(const std::string& fragment) {
  std::lock_guard lock(logMutex);
  for (const auto& line : lines)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}
