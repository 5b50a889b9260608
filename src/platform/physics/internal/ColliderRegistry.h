#pragma once
#include <cstdint>

#include "platform/physics/internal/AabbTree.h"

class Collider2D;

// Every live collider, each in a slot with its creation order, and a broad phase over the ones
// queries can find: enabled colliders on active objects in the world, under their slot in a tree
// of world bounds. The tree follows the transforms' change record and the colliders' shape
// changes lazily: Synchronise, at the start of each query, updates only what changed since the
// last one (the subtrees of listed transforms and the colliders whose shape changed).
class ColliderRegistry {
 public:
  struct Entry {
    Collider2D* collider = nullptr;  // nullptr: a free slot
    uint64_t order = 0;              // creation order
  };
  static void Add(Collider2D* collider);
  static void Remove(Collider2D* collider);
  static void ShapeChanged(Collider2D* collider);
  // Brings the tree up to date with every change made since the last call.
  static void Synchronise();
  static const AabbTree& Tree();
  static const Entry& At(uint32_t slot);

 private:
  static void LinkAttached();
};
