/*
 * Holds the parts of the field codecs that need no template: number lists, colours and scene
 * paths. Each returns false with a reason in `error`, which the codecs pass on to their caller.
 */
#include "platform/reflect/FieldCodec.h"

#include <cstdio>

namespace fieldcodec {

// Entries the list leaves out keep the value the caller put in `out`, so callers fill in defaults
// first. On a fault the entries before it are already written, so callers pass a scratch array.
bool ReadFloats(const nlohmann::json& j, float* out, size_t count, size_t required, std::string& error) {
  if (!j.is_array() || j.size() < required || j.size() > count) {
    error = "expected a list of " + std::to_string(required) +
            (required == count ? "" : " to " + std::to_string(count)) + " numbers";
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      error = "expected a number at [" + std::to_string(i) + "]";
      return false;
    }
    if (!Number(j[i], out[i], error)) {
      error += " at [" + std::to_string(i) + "]";
      return false;
    }
  }
  return true;
}

bool ReadColor(const nlohmann::json& j, Color& out, std::string& error) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // Alpha starts at 255, so the short form is opaque: "#ff8000" gives 1, 0.502, 0 and 1.
    unsigned r = 0, g = 0, b = 0, a = 255;
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) {
      error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
      return false;
    }
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  // Three numbers are enough; alpha then stays at the 1 set above.
  if (!ReadFloats(j, v, 4, 3, error)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

bool ResolvePath(const nlohmann::json& j, const FieldContext& ctx, GameObject*& object, std::string& typeName,
                 std::string& error) {
  if (!j.is_string()) {
    error = "expected a scene path, found " + Kind(j);
    return false;
  }
  std::string path = j.get<std::string>();
  // "Town/Hut#Door" splits into the path "Town/Hut" and the type "Door". Without a '#', typeName
  // is left untouched, so the caller must pass it in empty.
  if (auto hash = path.find('#'); hash != std::string::npos) {
    typeName = path.substr(hash + 1);
    path = path.substr(0, hash);
  }
  object = ctx.FindObject(path);
  if (!object) {
    error = ctx.WhyNotFound(path);
    return false;
  }
  return true;
}

}  // namespace fieldcodec
