#pragma once
#include <initializer_list>
#include <string>

// A set of physics layers as bits. Layer names come from content/settings/layers.json.
struct LayerMask {
  int value = 0;
  static LayerMask All() { return {-1}; }
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1); }
  // The index of a named layer, or -1.
  static int NameToLayer(const std::string& name);
  // The name of a layer, or "" when it has none.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string> names);
  friend bool operator==(LayerMask, LayerMask) = default;
};
