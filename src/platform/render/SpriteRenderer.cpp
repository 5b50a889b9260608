/*
 * Registers the sprite component with its named fields and works out its drawn size, from which
 * the world bounds follow.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Fields(FieldList<SpriteRenderer>& f) {
  f.Inherit<Renderer>()
      .Add("sprite", &SpriteRenderer::sprite)
      .Add("color", &SpriteRenderer::color)
      .Add("flipX", &SpriteRenderer::flipX)
      .AddEnum("drawMode", &SpriteRenderer::drawMode,
               {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}})
      .Add("size", &SpriteRenderer::size);
}

Vector2 SpriteRenderer::drawnSize() const {
  if (drawMode == SpriteDrawMode::Sliced) return size;
  return sprite ? sprite->sizeInUnits() : Vector2{};
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), {}};
  // The rectangle depends on the flip as well as the size: mirroring about an off-centre pivot
  // moves the bounds to the other side.
  SpriteRect rect = sprite->LocalRect(drawnSize(), flipX);
  return RectBounds(transform().localToWorldMatrix(), rect.min, rect.max);
}
