#include "platform/render/Renderer.h"

#include <algorithm>

const std::vector<std::string>& Renderer::SortingLayers() {
  static const std::vector<std::string> layers{"Default", "Character_Layer", "PopUp_Layer", "Drag_Layer"};
  return layers;
}

int Renderer::SortingLayerIndex(const std::string& name) {
  auto& layers = SortingLayers();
  auto it = std::find(layers.begin(), layers.end(), name);
  return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}
