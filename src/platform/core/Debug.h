#pragma once
#include <string>
#include <vector>

// The debug log: plain lines, no levels, no time stamps. Every line goes to standard error
// (unless silenced) and to an in-memory buffer that tests read.
class Debug {
 public:
  static void Log(const std::string& line);
  static const std::vector<std::string>& Lines();
  static void ClearLines();
  // Whether lines are echoed to standard error (tests turn this off to keep their output short).
  static void SetEcho(bool echo);
  // True if any logged line contains `fragment`.
  static bool Contains(const std::string& fragment);
};
