#pragma once

#include <string>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"

// Anything drawn in the world: it has a sorting layer, an order within the layer and bounds.
// Layers draw back to front in the order of ContentSettings::SortingLayers(); within a layer higher orders draw
// in front, and ties keep hierarchy order.
class Renderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  virtual Bounds bounds() const = 0;

  // Position of the layer among the content's sorting layers (ContentSettings::SortingLayers,
  // back to front); unknown names sort with the first.
  static int SortingLayerIndex(const std::string& name);

  static void Fields(FieldList<Renderer>& f);

 protected:
  // World axis-aligned bounds of a local rectangle under `world`: the box of its 4 corners.
  static Bounds RectBounds(const Matrix4x4& world, Vector2 min, Vector2 max);
};
