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
// Reads `path` as text under the file size cap; false with `error` set as Read does.
bool ReadText(const std::string& path, std::string& text, std::string& error);

// Takes the entries of one list of a top-level object as the parser completes them.
class ListReader {
 public:
  virtual ~ListReader() = default;
  // The list's key appears; a later duplicate key replaces what came before, as in `out`.
  virtual void Begin() = 0;
  virtual void Entry(nlohmann::json& entry) = 0;
};
// Parses like Parse, but when the text is an object each entry of its list under `listKey`
// goes to `reader` as soon as it is complete instead of into `out` (where that list stays
// empty), so a large file never stands in memory as one JSON tree. On a fault the reader may
// have seen entries before it.
bool ParseList(const std::string& text, const char* listKey, ListReader& reader, nlohmann::json& out,
               std::string& error);
}  // namespace JsonFile
