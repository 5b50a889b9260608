/*
 * Reads JSON text under fixed limits and turns parser exceptions into error strings. Text passes
 * the size check and one scan for long strings and deep nesting before the parser sees it. Parse
 * then builds a whole tree, while ParseList sends parser events through ListSplitter, which builds
 * the entries of one list singly and hands each to a reader.
 */
#include "platform/reflect/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace {
std::string AtLine(const std::string& text, size_t offset, const std::string& what) {
  auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n') + 1;
  return "line " + std::to_string(line) + ": " + what;
}

// One pass over the text that finds what the parser must not see: over-long strings and
// nesting deep enough to exhaust the stack of whoever walks the result.
bool CheckLimits(const std::string& text, std::string& error) {
  // This is no JSON check: unclosed strings and unmatched brackets pass here and are left for the
  // parser to report.
  const char* begin = text.data();
  const char* end = begin + text.size();
  int depth = 0;
  for (const char* p = begin; p < end; ++p) {
    switch (*p) {
      case '"': {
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
        // 128 open brackets are accepted and the next one inside them is refused. Lists and
        // objects count alike.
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

using DomParser = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;

// Builds the document as the library's own parser does, except for the entries of the list:
// each is built alone, handed to the reader and dropped, so parsing and reading one entry
// work on memory that is still in cache and is reused for the next.
class ListSplitter {
 public:
  // `out`, the key text and the reader are not copied, so all three must outlive the parse.
  ListSplitter(nlohmann::json& out, const char* listKey, JsonFile::ListReader& reader)
      : outer_(out), listKey_(listKey), reader_(reader) {}

  bool null() { return Value([](DomParser& p) { return p.null(); }); }
  bool boolean(bool v) { return Value([&](DomParser& p) { return p.boolean(v); }); }
  bool number_integer(nlohmann::json::number_integer_t v) {
    return Value([&](DomParser& p) { return p.number_integer(v); });
  }
  bool number_unsigned(nlohmann::json::number_unsigned_t v) {
    return Value([&](DomParser& p) { return p.number_unsigned(v); });
  }
  bool number_float(nlohmann::json::number_float_t v, const nlohmann::json::string_t& s) {
    return Value([&](DomParser& p) { return p.number_float(v, s); });
  }
  bool string(nlohmann::json::string_t& v) { return Value([&](DomParser& p) { return p.string(v); }); }
  bool binary(nlohmann::json::binary_t& v) { return Value([&](DomParser& p) { return p.binary(v); }); }
  // Keys inside an entry belong to that entry's parser. Otherwise only a key of the top-level
  // object can name the list: with "list" as key, {"a": {"list": [1]}, "list": [2]} keeps the 1 in
  // the outer document, where it is at depth 2, and hands the 2 to the reader.
  bool key(nlohmann::json::string_t& k) {
    if (entryDepth_ > 0) return entry_->key(k);
    listNext_ = depth_ == 1 && k == listKey_;
    // Called at the key, before the kind of value is known, so Begin may be followed by no entries
    // at all.
    if (listNext_) reader_.Begin();
    return outer_.key(k);
  }
  bool start_object(size_t n) { return Open([&](DomParser& p) { return p.start_object(n); }); }
  bool end_object() { return Close([](DomParser& p) { return p.end_object(); }); }
  bool start_array(size_t n) {
    // This is the list's own opening bracket. It goes to the outer parser, which leaves an empty
    // list under the key, and the elements that follow are diverted.
    if (entryDepth_ == 0 && !inList_ && listNext_) {
      listNext_ = false;
      inList_ = true;
      ++depth_;
      return outer_.start_array(n);
    }
    return Open([&](DomParser& p) { return p.start_array(n); });
  }
  bool end_array() {
    // With no entry open, the bracket closes the list itself; the arrays inside an entry have
    // entryDepth_ above 0 and go to Close.
    if (entryDepth_ == 0 && inList_) {
      inList_ = false;
      --depth_;
      return outer_.end_array();
    }
    return Close([](DomParser& p) { return p.end_array(); });
  }
  template <class Exception>
  bool parse_error(size_t position, const std::string& token, const Exception& e) {
    // The library's parser throws here by default, and ParseChecked catches it. That is why
    // ParseList can ignore the result of sax_parse.
    return outer_.parse_error(position, token, e);
  }

 private:
  template <class Event>
  bool Value(Event event) {
    // A plain value has three places to go: into the open entry, into the outer document, or,
    // directly in the list, into an entry of its own that starts and finishes here.
    if (entryDepth_ > 0) return event(*entry_);
    // The awaited key turned out to hold something other than a list, so it is read as ordinary
    // content.
    listNext_ = false;
    if (!inList_) return event(outer_);
    Start();
    bool ok = event(*entry_);
    Finish();
    return ok;
  }
  template <class Event>
  bool Open(Event event) {
    if (entryDepth_ == 0 && !inList_) {
      listNext_ = false;
      ++depth_;
      return event(outer_);
    }
    // A container directly in the list begins a new entry; deeper ones only raise the count.
    if (entryDepth_ == 0) Start();
    ++entryDepth_;
    return event(*entry_);
  }
  template <class Event>
  bool Close(Event event) {
    if (entryDepth_ == 0) {
      --depth_;
      return event(outer_);
    }
    // The closing event must reach the entry's parser first, because Finish destroys that parser
    // once the count is back at 0.
    bool ok = event(*entry_);
    if (--entryDepth_ == 0) Finish();
    return ok;
  }
  void Start() {
    // The parser keeps a reference to entryValue_, so the value is cleared before a new parser is
    // set on it.
    entryValue_ = nullptr;
    entry_.emplace(entryValue_);
  }
  void Finish() {
    // The parser goes first, as it points into the value that the reader is now free to change or
    // move from. Clearing the value afterwards releases its memory before the next entry.
    entry_.reset();
    reader_.Entry(entryValue_);
    entryValue_ = nullptr;
  }

  DomParser outer_;
  const char* listKey_;
  JsonFile::ListReader& reader_;
  std::optional<DomParser> entry_;
  nlohmann::json entryValue_;
  int depth_ = 0;       // open containers of the outer document
  int entryDepth_ = 0;  // open containers of the entry being built
  bool listNext_ = false;
  bool inList_ = false;
};

bool TooLarge(const std::string& text, std::string& error) {
  if (text.size() <= JsonFile::kMaxFileBytes) return false;
  error = "larger than " + std::to_string(JsonFile::kMaxFileBytes >> 20) + " MB";
  return true;
}

// Runs `parse` on checked text, with the library's error message as `error`.
template <class Parse>
bool ParseChecked(const std::string& text, std::string& error, Parse parse) {
  // The order matters: the limits must hold before `parse` runs. Only the library's own exceptions
  // are caught below, so any other kind passes through to the caller.
  if (TooLarge(text, error) || !CheckLimits(text, error)) return false;
  try {
    parse();
  } catch (const nlohmann::json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
    std::string what = e.what();
    auto bracket = what.find("] ");
    error = bracket == std::string::npos ? what : what.substr(bracket + 2);
    return false;
  }
  return true;
}
}  // namespace

namespace JsonFile {

bool Parse(const std::string& text, nlohmann::json& out, std::string& error) {
  // The assignment happens after a complete parse, so `out` keeps its old value on a fault.
  return ParseChecked(text, error, [&] { out = nlohmann::json::parse(text); });
}

bool ParseList(const std::string& text, const char* listKey, ListReader& reader, nlohmann::json& out,
               std::string& error) {
  return ParseChecked(text, error, [&] {
    // Here the tree grows directly in `out`, so after a syntax error it may hold part of the
    // document.
    out = nullptr;
    ListSplitter splitter(out, listKey, reader);
    nlohmann::json::sax_parse(text.begin(), text.end(), &splitter);
  });
}

bool Read(const std::string& path, nlohmann::json& out, std::string& error) {
  std::string text;
  return ReadText(path, text, error) && Parse(text, out, error);
}

bool ReadText(const std::string& path, std::string& text, std::string& error) {
  // Binary mode keeps the bytes as they are in the file, without newline conversion.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  text.clear();
  char buffer[1 << 16];
  // The last read usually falls short and fails, yet its bytes count. A file of 70,000 bytes gives
  // 65,536, then a failed read with 4,464, then one with 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Checked after each block, so an oversized file is dropped soon after passing the limit
    // instead of being read to its end.
    if (TooLarge(text, error)) return false;
  }
  // Reaching the end of the file also stops the loop; bad() singles out a real read error.
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  return true;
}

}  // namespace JsonFile
