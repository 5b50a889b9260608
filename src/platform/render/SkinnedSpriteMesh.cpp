/*
 * Exposes the sprite and colour of a body piece as fields and computes its world bounds, an empty
 * box at the object while it has no sprite.
 */
#include "platform/render/SkinnedSpriteMesh.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(SkinnedSpriteMesh);

void SkinnedSpriteMesh::Fields(FieldList<SkinnedSpriteMesh>& f) {
  f.Inherit<Renderer>().Add("sprite", &SkinnedSpriteMesh::sprite).Add("color", &SkinnedSpriteMesh::color);
}

Bounds SkinnedSpriteMesh::bounds() const {
  if (!sprite) return {transform().position(), {}};
  SpriteRect rect = sprite->LocalRect(sprite->sizeInUnits(), false);
  return RectBounds(transform().localToWorldMatrix(), rect.min, rect.max);
}
