#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

// Reading content JSON (scenes, prefabs, settings) that may be damaged or hostile: the size of
// the file, the length of each string and the depth of nesting are capped before parsing, so a
// bad file costs a clear error and never the process.
namespace JsonFile {
inline constexpr size_t kMaxFileBytes = 16u << 20;
inline constexpr size_t kMaxStringBytes = 64u << 10;
inline constexpr int kMaxDepth = 128;

// Reads and parses `path`; false with `error` set (no file name in it) on any fault.
bool Read(const std::string& path, nlohmann::json& out, std::string& error);
// Parses text already in memory under the same limits.
bool Parse(const std::string& text, nlohmann::json& out, std::string& error);
}  // namespace JsonFile
