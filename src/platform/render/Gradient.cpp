/*
 * Evaluates a colour gradient and converts it to and from JSON. SetKeys puts both key lists in
 * time order, and Evaluate depends on that order when it looks for the two keys around t. Colour
 * and alpha go through the same Blend but over separate lists, so their keys need not share times.
 * A JSON read goes through SetKeys too, so the keys in the text may come in any order.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

#include "platform/render/GradientCodec.h"

namespace {
// Index of the first key after t, for keys ordered by time (linear: there are a handful).
template <class Key>
size_t After(const std::vector<Key>& keys, float t) {
  size_t i = 0;
  while (i < keys.size() && keys[i].time <= t) ++i;
  return i;
}

// With keys at 0.2 and 0.6, t = 0.3 falls between them and gives lerp at (0.3 - 0.2) / 0.4 = 0.25.
template <class Key, class Value, class Lerp>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Value (*get)(const Key&), Lerp lerp) {
  if (keys.empty()) return fallback;
  size_t i = After(keys, t);
  if (i == 0) return get(keys.front());
  if (i == keys.size()) return get(keys.back());
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  float span = b.time - a.time;
  return lerp(get(a), get(b), span > 0 ? (t - a.time) / span : 1.0f);
}

Color ColorOf(const GradientColorKey& k) { return k.color; }
float AlphaOf(const GradientAlphaKey& k) { return k.alpha; }

bool ReadTime(const nlohmann::json& key, float& time, std::string& error) {
  if (!key.is_object() || !key.contains("time") || !key["time"].is_number()) {
    error = "each key needs a \"time\" number";
    return false;
  }
  time = key["time"].get<float>();
  return true;
}
}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  auto byTime = [](auto& a, auto& b) { return a.time < b.time; };
  // Stable, so keys that share a time keep their given order: After skips past both at that time,
  // and the value jumps to the later key instead of blending.
  std::stable_sort(colors.begin(), colors.end(), byTime);
  std::stable_sort(alphas.begin(), alphas.end(), byTime);
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
  Color c = Blend(colorKeys, t, Color::white(), &ColorOf, Color::Lerp);
  // Replaces the alpha blended from the colour keys, which therefore never shows.
  c.a = Blend(alphaKeys, t, 1.0f, &AlphaOf, Mathf::Lerp);
  return c;
}

bool FieldCodec<Gradient>::Read(const nlohmann::json& j, Gradient& out, const FieldContext&, std::string& error) {
  if (!j.is_object()) {
    error = "expected {\"colorKeys\": [...], \"alphaKeys\": [...]}";
    return false;
  }
  std::vector<GradientColorKey> colors;
  std::vector<GradientAlphaKey> alphas;
  // A missing list reads as empty, which Evaluate later treats as white, or as alpha 1.
  for (const auto& key : j.value("colorKeys", nlohmann::json::array())) {
    GradientColorKey k;
    if (!ReadTime(key, k.time, error)) return false;
    if (!key.contains("color")) {
      error = "colorKeys: each key needs a \"color\"";
      return false;
    }
    if (!fieldcodec::ReadColor(key["color"], k.color, error)) {
      error = "colorKeys: " + error;
      return false;
    }
    colors.push_back(k);
  }
  for (const auto& key : j.value("alphaKeys", nlohmann::json::array())) {
    GradientAlphaKey k;
    if (!ReadTime(key, k.time, error)) return false;
    if (!key.contains("alpha") || !key["alpha"].is_number()) {
      error = "alphaKeys: each key needs an \"alpha\" number";
      return false;
    }
    k.alpha = key["alpha"].get<float>();
    alphas.push_back(k);
  }
  // Reached only when every key was valid, so a failed read leaves out as it was.
  out.SetKeys(std::move(colors), std::move(alphas));
  return true;
}

nlohmann::json FieldCodec<Gradient>::Write(const Gradient& g, const FieldContext&) {
  nlohmann::json colors = nlohmann::json::array(), alphas = nlohmann::json::array();
  for (auto& k : g.colorKeys) colors.push_back({{"color", {k.color.r, k.color.g, k.color.b, k.color.a}}, {"time", k.time}});
  for (auto& k : g.alphaKeys) alphas.push_back({{"alpha", k.alpha}, {"time", k.time}});
  return {{"colorKeys", colors}, {"alphaKeys", alphas}};
}
