#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

enum class DrawKind : uint8_t {
  Sprite,     // a SpriteRenderer or a SkinnedSpriteMesh
  Line,       // a LineRenderer
  Particles,  // a ParticleSystem
};

// A point of a line, ready to draw: world position, width in units, colour.
struct LineVertex {
  Vector3 position;
  float width;
  Color color;
};

// One thing to draw. Pointers refer into the scene and stay valid until objects change.
struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  const Renderer* renderer = nullptr;
  int sortingLayer = 0;         // index in ContentSettings::SortingLayers()
  int sortingOrder = 0;
  uint32_t hierarchyIndex = 0;  // position in the pre-order walk, the last sort key
  Matrix4x4 world;              // the object's local-to-world matrix

  // Sprite: the sprite rectangle `rect` (local units, pivot at the origin, flip applied) under
  // `world`, tinted by `color`. `size` is the drawn size (the sprite's own unless sliced); a
  // sliced sprite keeps sprite->border pixels of its edges unstretched. Particles use `sprite`
  // too (null: draw a dot); their colour and size are their own.
  const Sprite* sprite = nullptr;
  Color color;
  bool flipX = false;
  bool sliced = false;
  Vector2 size;
  SpriteRect rect;

  // Line: vertices [firstVertex, firstVertex + vertexCount) of DrawList::lineVertices(), in world
  // space, with their widths and colours; `material` names the line's material.
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
  const std::string* material = nullptr;

  // Particles: world-space particles, each drawn as a square of its size (not under `world`).
  const Particle* particles = nullptr;
  uint32_t particleCount = 0;
};

// What a backend draws each frame: every enabled renderer on an active object, back to front.
class DrawList {
 public:
  // Gathers the renderers in hierarchy order (pre-order over the scene roots, components in
  // order) and sorts them by sorting layer, then sorting order, then hierarchy order. Sprites
  // without a picture, lines of fewer than 2 points and particle systems with no live particle
  // are left out. Reuses its storage: a kept DrawList allocates only when the scene grows.
  void Build();
  const std::vector<DrawItem>& items() const { return items_; }
  const std::vector<LineVertex>& lineVertices() const { return lineVertices_; }
  std::span<const LineVertex> VerticesOf(const DrawItem& item) const {
    return {lineVertices_.data() + item.firstVertex, item.vertexCount};
  }

 private:
  void Visit(const GameObject* object, const Matrix4x4& parentWorld);
  void Add(const Component* component, const Matrix4x4& world);

  static constexpr uint64_t kIndexMask = (1u << 24) - 1;
  std::vector<DrawItem> gathered_;  // hierarchy order
  std::vector<uint64_t> keys_;
  std::vector<DrawItem> items_;     // back to front
  std::vector<LineVertex> lineVertices_;
};
