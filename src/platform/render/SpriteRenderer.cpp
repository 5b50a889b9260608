#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"

REGISTER_COMPONENT(SpriteRenderer);

Vector2 SpriteRenderer::drawnSize() const {
  if (drawMode == SpriteDrawMode::Sliced) return size;
  return sprite ? sprite->sizeInUnits() : Vector2{};
}

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position(), {}};
  SpriteRect rect = sprite->LocalRect(drawnSize(), flipX);
  return RectBounds(transform().localToWorldMatrix(), rect.min, rect.max);
}
