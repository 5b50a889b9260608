/*
 * Turns the object hierarchy into a flat, sorted list of things to draw. Build walks the tree from
 * the roots; Visit passes world matrices down and Add makes one item for each renderer with
 * something to show. Small integer keys are then sorted and the items copied out in that order.
 * Items point at sprites, materials and particles owned by the components, so the list must be
 * rebuilt after those change or go away.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"

void DrawList::Build() {
  gathered_.clear();
  keys_.clear();
  lineVertices_.clear();
  const Matrix4x4 identity;
  for (const GameObject* root : GameObject::Roots()) Visit(root, identity);
  // One 64-bit key per item: layer, then order, then hierarchy index; sorting those is far
  // cheaper than moving whole items about.
  for (const DrawItem& item : gathered_)
    keys_.push_back(static_cast<uint64_t>(item.sortingLayer) << 56 |
                    static_cast<uint64_t>(static_cast<uint32_t>(item.sortingOrder) ^ 0x80000000u) << 24 |
                    item.hierarchyIndex);
  // Flipping the top bit makes negative orders sort first as unsigned numbers: -1 becomes
  // 0x7fffffff and 0 becomes 0x80000000. Layer 1, order -1, index 5 gives the key
  // 0x017fffffff000005. Since the index is part of the key, items equal in layer and order stay in
  // hierarchy order.
  std::sort(keys_.begin(), keys_.end());
  items_.resize(gathered_.size());
  // The low 24 bits of the key are the item's place in gathered_.
  for (size_t i = 0; i < keys_.size(); ++i) items_[i] = gathered_[keys_[i] & kIndexMask];
}

// World matrices are composed on the way down, so each object costs one matrix product.
void DrawList::Visit(const GameObject* object, const Matrix4x4& parentWorld) {
  // Returning here leaves out the whole subtree, so children of an inactive object are not drawn
  // even if active themselves.
  if (object->isDestroying() || !object->activeSelf()) return;
  const Transform& t = object->transform;
  const Matrix4x4 world = parentWorld * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  for (const auto& component : object->components())
    if (component->enabled() && !component->isDestroying()) Add(component.get(), world);
  // Children come after their parent's own components and so get higher indexes, which puts them
  // later in the list when layer and order are equal.
  for (const Transform* child : t.children()) Visit(child->gameObject(), world);
}

void DrawList::Add(const Component* component, const Matrix4x4& world) {
  auto* renderer = dynamic_cast<const Renderer*>(component);
  // The limit keeps every index within its 24 bits of the sort key; a larger one would spill into
  // the order.
  if (!renderer || gathered_.size() >= kIndexMask) return;  // past 16 million the rest are not drawn
  // Filled in place; taken back when there is nothing to draw.
  DrawItem& item = gathered_.emplace_back();
  // The reference stays valid because nothing else is added to gathered_ during this call.
  item.renderer = renderer;
  item.sortingLayer = Renderer::SortingLayerIndex(renderer->sortingLayerName);
  item.sortingOrder = renderer->sortingOrder;
  // Equals the item's position in gathered_, which Build relies on. An item taken back frees its
  // index for the next one, so there are no gaps.
  item.hierarchyIndex = static_cast<uint32_t>(gathered_.size() - 1);
  item.world = world;

  if (auto* s = dynamic_cast<const SpriteRenderer*>(renderer)) {
    if (!s->sprite) return gathered_.pop_back();
    item.kind = DrawKind::Sprite;
    item.sprite = s->sprite.get();
    item.color = s->color;
    item.flipX = s->flipX;
    item.sliced = s->drawMode == SpriteDrawMode::Sliced;
    item.size = s->drawnSize();
    item.rect = s->sprite->LocalRect(item.size, s->flipX);
  } else if (auto* m = dynamic_cast<const SkinnedSpriteMesh*>(renderer)) {
    if (!m->sprite) return gathered_.pop_back();
    item.kind = DrawKind::Sprite;
    item.sprite = m->sprite.get();
    item.color = m->color;
    item.size = m->sprite->sizeInUnits();
    item.rect = m->sprite->LocalRect(item.size, false);
  } else if (auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
    const auto& points = line->positions();
    // Besides having no line to show, a single point would make the division by vertexCount - 1
    // below a division by zero.
    if (points.size() < 2) return gathered_.pop_back();
    item.kind = DrawKind::Line;
    item.material = &line->material;
    // An index and not a pointer, since lineVertices_ may move as later lines are added.
    item.firstVertex = static_cast<uint32_t>(lineVertices_.size());
    item.vertexCount = static_cast<uint32_t>(points.size());
    // Widths and colours run along the line's length; the length is summed first, in place.
    float length = 0;
    Vector3 previous;
    for (size_t i = 0; i < points.size(); ++i) {
      // Local points are brought into world space here, so stored vertices are in world space
      // either way.
      Vector3 p = line->useWorldSpace ? points[i] : world.MultiplyPoint(points[i]);
      if (i > 0) length += Vector3::Distance(previous, p);
      // The width slot holds the distance from the start for now; the next loop replaces it with
      // the real width.
      lineVertices_.push_back({p, length, {}});
      previous = p;
    }
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
      LineVertex& v = lineVertices_[item.firstVertex + i];
      // Points at x = 0, 1 and 4 have distances 0, 1 and 4, so t is 0, 0.25 and 1, and widths from
      // 2 to 1 give 1.75 in the middle. When all points coincide the length is 0, and t is spread
      // by index instead.
      float t = length > 0 ? v.width / length : static_cast<float>(i) / static_cast<float>(item.vertexCount - 1);
      v.width = Mathf::Lerp(line->startWidth, line->endWidth, t);
      v.color = line->colorGradient.Evaluate(t);
    }
  } else if (auto* ps = dynamic_cast<const ParticleSystem*>(renderer)) {
    if (ps->particles().empty()) return gathered_.pop_back();
    item.kind = DrawKind::Particles;
    item.sprite = ps->sprite.get();
    // Points straight into the particle system's storage, so it holds only until those particles
    // are next changed.
    item.particles = ps->particles().data();
    item.particleCount = static_cast<uint32_t>(ps->particles().size());
  } else {
    // A renderer of any other kind yields no item.
    gathered_.pop_back();
  }
}
