/*
 * Gives renderers their shared sorting and bounds helpers: the index of a layer name, an order
 * shifted without wrapping, and the world box of a local rectangle.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <limits>

#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentSettings.h"

int Renderer::SortingLayerIndex(const std::string& name) {
  auto& layers = ContentSettings::SortingLayers();
  auto it = std::find(layers.begin(), layers.end(), name);
  return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

// All 4 corners are needed because rotation can make any of them the extreme: a unit square turned
// by 45 degrees gives a box about 1.41 wide.
Bounds Renderer::RectBounds(const Matrix4x4& world, Vector2 min, Vector2 max) {
  const Vector3 corners[4] = {world.MultiplyPoint({min.x, min.y}), world.MultiplyPoint({max.x, min.y}),
                              world.MultiplyPoint({min.x, max.y}), world.MultiplyPoint({max.x, max.y})};
  Vector3 lo = corners[0], hi = corners[0];
  for (const Vector3& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
  }
  return Bounds::FromMinMax(lo, hi);
}

int Renderer::OffsetOrder(int order, long long delta) {
  // Summed in long long before clamping, so 2147483647 + 1 stays 2147483647 instead of wrapping.
  return static_cast<int>(std::clamp<long long>(order + delta, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

void Renderer::Fields(FieldList<Renderer>& f) {
  f.Add("sortingLayerName", &Renderer::sortingLayerName)
      .AddInRange("sortingOrder", &Renderer::sortingOrder, -kMaxDesignerOrder, kMaxDesignerOrder);
}
