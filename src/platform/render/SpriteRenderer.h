#pragma once
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color;
  bool flipX = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};  // drawn size in units when sliced
  Bounds bounds() const override;
};
