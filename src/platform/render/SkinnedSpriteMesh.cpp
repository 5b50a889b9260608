#include "platform/render/SkinnedSpriteMesh.h"

#include "platform/core/GameObject.h"

REGISTER_COMPONENT(SkinnedSpriteMesh);

Bounds SkinnedSpriteMesh::bounds() const {
  if (!sprite) return {transform().position(), {}};
  SpriteRect rect = sprite->LocalRect(sprite->sizeInUnits(), false);
  return RectBounds(transform().localToWorldMatrix(), rect.min, rect.max);
}
