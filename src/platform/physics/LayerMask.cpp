/*
 * Translates between layer names and mask bits, where a layer's position in the settings list is
 * its bit number. The codec applies the same mapping to JSON lists of names.
 */
#include "platform/physics/LayerMask.h"

#include "platform/physics/LayerMaskCodec.h"
#include "platform/reflect/ContentSettings.h"

// The match is exact, and the first of two equal names wins.
int LayerMask::NameToLayer(const std::string& name) {
  auto& layers = ContentSettings::Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  auto& layers = ContentSettings::Layers();
  return layer >= 0 && static_cast<size_t>(layer) < layers.size() ? layers[layer] : std::string();
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string> names) {
  LayerMask mask;
  // Names at positions 0 and 3 give 1 | 8 = 9.
  for (auto& name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask.value |= static_cast<int>(1u << layer);
  return mask;
}

bool FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, const FieldContext&, std::string& error) {
  if (!j.is_array()) {
    error = "expected a list of layer names, found " + fieldcodec::Kind(j);
    return false;
  }
  // The mask is built aside, so a bad entry leaves `out` untouched; an empty list gives an empty
  // mask.
  LayerMask mask;
  for (auto& name : j) {
    int layer = name.is_string() ? LayerMask::NameToLayer(name.get<std::string>()) : -1;
    if (layer < 0) {
      error = "unknown layer " + name.dump();
      return false;
    }
    mask.value |= static_cast<int>(1u << layer);
  }
  out = mask;
  return true;
}

// Only bits with a listed layer are written, so a mask of all bits reads back as just the named
// ones.
nlohmann::json FieldCodec<LayerMask>::Write(const LayerMask& mask, const FieldContext&) {
  nlohmann::json names = nlohmann::json::array();
  auto& layers = ContentSettings::Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (mask.Contains(static_cast<int>(i))) names.push_back(layers[i]);
  return names;
}
