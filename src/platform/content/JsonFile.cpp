/*
 * Turns a file or a text into parsed JSON within fixed limits. Read collects the bytes and hands
 * them to Parse, which checks the size, scans for long strings and deep nesting, and only then
 * calls the nlohmann parser. A failure at any of these stages gives false and an error text, and
 * the parser's exceptions stop here.
 */
#include "platform/content/JsonFile.h"

#include <algorithm>
#include <fstream>

namespace {
std::string AtLine(const std::string& text, size_t offset, const std::string& what) {
  auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n') + 1;
  return "line " + std::to_string(line) + ": " + what;
}

// One pass over the text that finds what the parser must not see: over-long strings and
// nesting deep enough to exhaust the stack of whoever walks the result.
bool CheckLimits(const std::string& text, std::string& error) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  int depth = 0;
  for (const char* p = begin; p < end; ++p) {
    switch (*p) {
      case '"': {
        // The string is skipped whole, so brackets inside it don't count as nesting. A backslash
        // takes the next byte with it, so an escaped quote doesn't end the string.
        const char* start = p++;
        while (p < end && *p != '"') p += *p == '\\' ? 2 : 1;
        if (static_cast<size_t>(p - start) > JsonFile::kMaxStringBytes) {
          error = AtLine(text, static_cast<size_t>(start - begin),
                         "a string longer than " + std::to_string(JsonFile::kMaxStringBytes) + " bytes");
          return false;
        }
        break;
      }
      case '[':
      case '{':
        // The 128th open level passes and the 129th fails.
        if (++depth > JsonFile::kMaxDepth) {
          error = AtLine(text, static_cast<size_t>(p - begin),
                         "nested deeper than " + std::to_string(JsonFile::kMaxDepth) + " levels");
          return false;
        }
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
  return true;
}
}  // namespace

namespace JsonFile {

bool Parse(const std::string& text, nlohmann::json& out, std::string& error) {
  if (text.size() > kMaxFileBytes) {
    error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    return false;
  }
  if (!CheckLimits(text, error)) return false;
  try {
    out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
    std::string what = e.what();
    auto bracket = what.find("] ");
    error = bracket == std::string::npos ? what : what.substr(bracket + 2);
    return false;
  }
  return true;
}

bool Read(const std::string& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  std::string text;
  char buffer[1 << 16];
  // The last block is usually short: read then fails although gcount is above zero. A 70,000-byte
  // file comes as 65,536 bytes, then 4,464, then none.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested per block, so an oversized file is given up early instead of being read to its end.
    if (text.size() > kMaxFileBytes) {
      error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
      return false;
    }
  }
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  return Parse(text, out, error);
}

}  // namespace JsonFile
