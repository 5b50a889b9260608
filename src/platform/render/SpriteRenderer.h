#pragma once

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

enum class SpriteDrawMode { Simple, Sliced };

// Draws a sprite at its object: the pivot at the object's position, 100 pixels per unit, under
// the object's world transform (a turn about the vertical axis shows as a horizontal squash).
class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color;
  bool flipX = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};  // drawn size in units when sliced
  // The size drawn, in local units: `size` when sliced, else the sprite's own size.
  Vector2 drawnSize() const;
  // World axis-aligned bounds of the drawn rectangle; an empty box at the object without a sprite.
  Bounds bounds() const override;

  static void Fields(FieldList<SpriteRenderer>& f);
};
