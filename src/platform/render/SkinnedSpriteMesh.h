#pragma once

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

// A body piece of a character: drawn like a sprite, with its own sorting layer and order.
// The engine draws it undeformed, as a sprite at its object.
class SkinnedSpriteMesh : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color;
  Bounds bounds() const override;

  static void Fields(FieldList<SkinnedSpriteMesh>& f);
};
