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

  // Scene files give orders within ±kMaxDesignerOrder (the content uses -1000 to 5000). The game
  // adds to them: one above a reference, a shift of a whole object keeping its spread (at most
  // twice this), depths from height (0 to 2,000,000) and 40 times those for characters; all of it
  // stays far inside int, and OffsetOrder holds what the game builds beyond at the ends of int.
  static constexpr int kMaxDesignerOrder = 100000;
  // order + delta, held within int.
  static int OffsetOrder(int order, long long delta);

  virtual Bounds bounds() const = 0;

  // Position of the layer among the content's sorting layers (ContentSettings::SortingLayers,
  // back to front); unknown names sort with the first.
  static int SortingLayerIndex(const std::string& name);

  static void Fields(FieldList<Renderer>& f);

 protected:
  // World axis-aligned bounds of a local rectangle under `world`: the box of its 4 corners.
  static Bounds RectBounds(const Matrix4x4& world, Vector2 min, Vector2 max);
};
