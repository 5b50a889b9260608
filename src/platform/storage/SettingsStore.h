#pragma once
#include <string>

#include "platform/core/Result.h"

// Integer settings by key, kept in settings.json in the data folder. The file is read at the
// first access of the process and rewritten whole (atomically) at every SetInt. A file that is
// not a JSON object of 32-bit integers reads as empty, logs one line, and is replaced at the
// next SetInt.
class SettingsStore {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  // Keeps the value for the process even when the file cannot be written (then logs one line).
  static Result<> SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);

  static constexpr const char* kFileName = "settings.json";
};
