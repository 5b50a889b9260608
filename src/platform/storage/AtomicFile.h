#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.h"

// Whole-file reads and crash-safe whole-file replacement.
class AtomicFile {
 public:
  // Replaces the file at `path` with `data`: writes a temporary file beside it (PATH.XXXXXX,
  // close-on-exec, with the permissions of the file it replaces), flushes it to disk, renames
  // it over the target and flushes the folder, so after a crash the target holds either its old
  // or its new contents, each whole. Then removes the temporary files that earlier writes of
  // the same target left when cut short (one writer per target). Logs one line on failure; the
  // old file stays. When only the folder's flush fails the new file is in place: that succeeds,
  // with one line saying it may not be durable.
  static Result<> Write(const std::string& path, std::span<const uint8_t> data);
  static Result<> Write(const std::string& path, const std::string& text);
  // The whole file; files larger than `maxBytes` are refused rather than read. Logs nothing: the
  // caller logs the error with its own context.
  static Result<std::vector<uint8_t>> Read(const std::string& path, size_t maxBytes = kDefaultMaxBytes);
  // Renames `from` to `to` (same folder), replacing what is there, and flushes the folder. Logs
  // nothing; the error names both paths.
  static Result<> Move(const std::string& from, const std::string& to);
  // True when something exists at `path` (a failure to look counts as absent).
  static bool Exists(const std::string& path);

  static constexpr size_t kDefaultMaxBytes = 64u << 20;
};
