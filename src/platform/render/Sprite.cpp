/*
 * Loads sprites by name from the content's art folder and works out their size and local
 * rectangle. Load takes only the picture's size from the file, out of an SVG's root element or a
 * PNG's header, and adds the pivot and border from art/sprites.json. Results are kept in one
 * shared cache, whose settings half is filled by Meta on the first load that needs it. FromPixels
 * builds a sprite from pixels in memory and bypasses both the cache and the settings.
 */
#include "platform/render/Sprite.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/ContentPaths.h"

namespace {
// Used as it stands for a sprite without an entry in the settings, which puts the pivot at the
// bottom centre.
struct SpriteMeta {
  Vector2 pivot{0.5f, 0.0f};
  SpriteBorder border;
};

struct Cache {
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
  std::optional<std::map<std::string, SpriteMeta>> meta;  // read on first use
};
Cache& C() {
  static ProcessValue<Cache> cache;  // the content folder may change with a process reset
  return cache;
}

// The first `limit` bytes of the file (all of it without a limit).
bool ReadFile(const std::string& path, std::string& out, size_t limit = std::string::npos) {
  if (limit == std::string::npos) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");  // a stream's set-up costs more than a head's read
  if (!file) return false;
  out.resize(limit);
  // Shrinks to the bytes actually read, so a result of the full limit size tells Load that the
  // file may go on.
  out.resize(std::fread(out.data(), 1, limit, file));
  std::fclose(file);
  return true;
}

// Enough of a picture to hold its size: a PNG's header, an SVG's root element (a file whose root
// element ends later is read whole).
constexpr size_t kHeadBytes = 4096;

// "120", "120px", "12.5mm": the length in pixels (96 per inch), or nothing for units that
// depend on the viewer (%, em).
std::optional<float> SvgLength(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  float value = std::strtof(begin, &end);
  if (end == begin) return std::nullopt;
  std::string unit(end);
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  static const std::map<std::string, float> perUnit{{"", 1},           {"px", 1},           {"pt", 96.0f / 72},
                                                    {"pc", 16},        {"in", 96},          {"mm", 96 / 25.4f},
                                                    {"cm", 96 / 2.54f}};
  auto it = perUnit.find(unit);
  if (it == perUnit.end() || value <= 0) return std::nullopt;
  // "12.5mm" gives 12.5 * 96 / 25.4, about 47.2 pixels.
  return value * it->second;
}

// The attributes of the document's root <svg> element.
std::optional<std::map<std::string, std::string>> SvgRootAttributes(const std::string& text) {
  size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string::npos) {
    if (text.compare(pos, 4, "<!--") == 0) {
      pos = text.find("-->", pos);
      if (pos == std::string::npos) return std::nullopt;
      // pos is now at the closing -->, and the next search goes on to the tag after it.
      continue;
    }
    if (text.compare(pos, 2, "<?") == 0 || text.compare(pos, 2, "<!") == 0) {
      ++pos;
      continue;
    }
    break;
  }
  if (pos == std::string::npos || text.compare(pos, 4, "<svg") != 0) return std::nullopt;
  std::map<std::string, std::string> attributes;
  size_t i = pos + 4;
  // Quoted values are skipped whole below, so a '>' inside one does not end the element.
  while (i < text.size() && text[i] != '>') {
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '/')) ++i;
    size_t nameStart = i;
    while (i < text.size() && text[i] != '=' && text[i] != '>' && !std::isspace(static_cast<unsigned char>(text[i])))
      ++i;
    std::string attr = text.substr(nameStart, i - nameStart);
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || text[i] != '=') continue;
    ++i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return std::nullopt;
    char quote = text[i++];
    size_t close = text.find(quote, i);
    if (close == std::string::npos) return std::nullopt;
    attributes[attr] = text.substr(i, close - i);
    i = close + 1;
  }
  if (i >= text.size()) return std::nullopt;  // the element never ends, or the text was cut short
  return attributes;
}

std::optional<Vector2> SvgSize(const std::string& text, std::string& error) {
  auto attributes = SvgRootAttributes(text);
  if (!attributes) {
    error = "no <svg> root element";
    return std::nullopt;
  }
  auto length = [&](const char* key) -> std::optional<float> {
    auto it = attributes->find(key);
    // An absent attribute and an unusable one such as "100%" look the same here, so both fall back
    // on the viewBox.
    return it == attributes->end() ? std::nullopt : SvgLength(it->second);
  };
  std::optional<float> width = length("width"), height = length("height");
  std::optional<Vector2> box;
  if (auto it = attributes->find("viewBox"); it != attributes->end()) {
    // "x y width height", by spaces or commas
    float numbers[4];
    int count = 0;
    for (const char* at = it->second.c_str(); count < 4; ++count) {
      while (*at == ',' || std::isspace(static_cast<unsigned char>(*at))) ++at;
      char* end = nullptr;
      numbers[count] = std::strtof(at, &end);
      if (end == at) break;
      at = end;
    }
    if (count == 4 && numbers[2] > 0 && numbers[3] > 0) box = Vector2{numbers[2], numbers[3]};
  }
  if (width && height) return Vector2{*width, *height};
  // One length takes the other from the box's proportions: a width of 200 with a 100 by 50 box
  // gives 200 by 100.
  if (box && width) return Vector2{*width, *width * box->y / box->x};
  if (box && height) return Vector2{*height * box->x / box->y, *height};
  if (box) return box;
  error = "the <svg> root has no usable width and height or viewBox";
  return std::nullopt;
}

std::optional<Vector2> PngSize(const std::string& bytes, std::string& error) {
  static const char signature[] = "\x89PNG\r\n\x1a\n";
  auto u32 = [&](size_t at) {
    // Goes through unsigned char, since a byte from 0x80 up could otherwise sign-extend and spoil
    // the other bytes.
    auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + k])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
  };
  // 24 bytes reach the end of the height, the last field read, so the reads below stay inside
  // bytes.
  if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    error = "not a PNG file";
    return std::nullopt;
  }
  uint32_t w = u32(16), h = u32(20);
  // Floats hold whole numbers exactly up to 2^24, so an accepted size converts without rounding.
  if (w == 0 || h == 0 || w > (1u << 24) || h > (1u << 24)) {
    error = "the PNG header gives no usable size";
    return std::nullopt;
  }
  return Vector2{static_cast<float>(w), static_cast<float>(h)};
}

const std::map<std::string, SpriteMeta>& Meta() {
  auto& cache = C();
  if (cache.meta) return *cache.meta;
  // Set before the read, so that a missing or rejected file leaves an empty map and is not tried
  // again at each load.
  cache.meta.emplace();
  const std::string path = ContentPath("art/sprites.json");
  std::string text;
  if (!ReadFile(path, text)) return *cache.meta;
  try {
    auto json = nlohmann::json::parse(text);
    for (auto& [name, entry] : json.items()) {
      SpriteMeta meta;
      if (entry.contains("pivot")) {
        auto p = entry.at("pivot").get<std::vector<float>>();
        if (p.size() != 2) throw std::runtime_error(name + ".pivot is not [x, y]");
        meta.pivot = {p[0], p[1]};
      }
      if (entry.contains("border")) {
        auto b = entry.at("border").get<std::vector<float>>();
        if (b.size() != 4) throw std::runtime_error(name + ".border is not [left, bottom, right, top]");
        meta.border = {b[0], b[1], b[2], b[3]};
      }
      (*cache.meta)[name] = meta;
    }
  } catch (const std::exception& e) {
    Debug::Log("Sprite settings " + path + " ignored: " + e.what());
    // One bad entry drops the entries already read too, so that every sprite falls back to the
    // defaults rather than some of them.
    cache.meta->clear();
  }
  return *cache.meta;
}
}  // namespace

SpriteRect Sprite::LocalRect(Vector2 size, bool flipX) const {
  // For a 2 by 4 size and pivot (0.25, 0), x runs from -0.5 to 1.5; flipped, px is 0.75 and x runs
  // from -1.5 to 0.5. The pivot stays at the origin both ways.
  float px = flipX ? 1 - pivot.x : pivot.x;
  return {{-px * size.x, -pivot.y * size.y}, {(1 - px) * size.x, (1 - pivot.y) * size.y}};
}

// Each name gives the same shared Sprite while the cache lasts, so a change to it shows wherever
// it is used. Failures are not cached, and a later call tries the files again. An SVG is
// preferred, and one that opens but gives no size does not fall back to the PNG.
std::shared_ptr<Sprite> Sprite::Load(const std::string& name) {
  auto& cache = C();
  if (auto it = cache.sprites.find(name); it != cache.sprites.end()) return it->second;
  std::string file, bytes, error;
  std::optional<Vector2> size;
  if (ReadFile(file = ContentPath("art/" + name + ".svg"), bytes, kHeadBytes)) {
    size = SvgSize(bytes, error);
    // The root element may end past the head, so a file that filled it gets a second try in full;
    // a shorter one was already complete.
    if (!size && bytes.size() == kHeadBytes && ReadFile(file, bytes)) size = SvgSize(bytes, error);
  } else if (ReadFile(file = ContentPath("art/" + name + ".png"), bytes, kHeadBytes)) {
    size = PngSize(bytes, error);
  } else {
    Debug::Log("Sprite '" + name + "': no art/" + name + ".svg or art/" + name + ".png in " + ContentRoot());
    return nullptr;
  }
  if (!size) {
    Debug::Log("Sprite '" + name + "': " + file + " is unreadable: " + error);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->file = file;
  sprite->pixelSize = *size;
  auto& meta = Meta();
  SpriteMeta m = meta.count(name) ? meta.at(name) : SpriteMeta{};
  sprite->pivot = m.pivot;
  sprite->border = m.border;
  cache.sprites[name] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                           std::shared_ptr<const std::vector<std::uint8_t>> rgba, Vector2 pivot) {
  // At 4 bytes a pixel, 2 by 3 needs exactly 24. The product is formed in size_t, as an int could
  // overflow.
  if (!rgba || width <= 0 || height <= 0 || rgba->size() != static_cast<size_t>(width) * height * 4) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->pixelSize = {static_cast<float>(width), static_cast<float>(height)};
  sprite->pivot = pivot;
  sprite->pixels = std::move(rgba);
  return sprite;
}
