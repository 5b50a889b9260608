#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

// A bounding-volume tree over boxes in the plane, each named by a small integer id (dense and
// reused, such as the slots of a table). A leaf keeps its exact box and an enlarged one: the tree
// is laid out over the enlarged boxes, so a box that moves a little stays where it is and costs
// O(1); one that leaves its enlarged box is re-inserted in O(log N). Insertion descends towards
// the smallest growth in perimeter; heights stay balanced by rotations on the way back up.
// Queries cost O(log N + leaves visited) and hand each candidate leaf's exact box to the caller,
// who makes the exact test; the enlarged boxes never drop a leaf whose exact box meets the query.
class AabbTree {
 public:
  struct Box {
    float minX, minY, maxX, maxY;
    static Box Around(Vector2 center, Vector2 extents) {
      const Vector2 lo = center - extents, hi = center + extents;
      return {lo.x, lo.y, hi.x, hi.y};
    }
    bool Overlaps(const Box& o) const {
      return minX <= o.maxX && maxX >= o.minX && minY <= o.maxY && maxY >= o.minY;
    }
  };

  bool Contains(uint32_t id) const { return id < ids_.size() && ids_[id].leaf != kNull; }
  size_t size() const { return count_; }
  // Adds ids not yet held. When they outnumber the boxes already held (a scene just loaded), the
  // whole tree is built anew top-down, which is quicker than one insertion at a time and gives
  // shallower, tighter trees.
  void Insert(const std::vector<std::pair<uint32_t, Box>>& items);
  // The new exact box of an id already held, around `center`. Taken as the two vectors a
  // collider's bounds come in, so they stay in registers: a Box the caller assembles from them
  // passes through memory, and the read back waits on every moved collider.
  void Move(uint32_t id, Vector2 center, Vector2 extents);
  void Remove(uint32_t id);

  // Calls visit(id, exactBox) for every leaf whose enlarged box meets `area`.
  template <class F>
  void Query(const Box& area, F&& visit) const {
    Walk([&area](const Box& b) { return b.Overlaps(area); }, visit);
  }
  // Calls visit(id, exactBox) for every leaf whose enlarged box the ray from `origin` along the
  // unit vector `unit` (zero: the origin alone) meets within `length`.
  template <class F>
  void Raycast(Vector2 origin, Vector2 unit, float length, F&& visit) const {
    const Ray ray(origin, unit, length);
    Walk([&ray](const Box& b) { return ray.Meets(b); }, visit);
  }

 private:
  static constexpr int32_t kNull = -1;
  struct Node {
    Box box;                 // a leaf's enlarged box, or the box around both children
    int32_t parent = kNull;  // for a free node: the next free one
    int32_t child1 = kNull;  // for a leaf: its id
    int32_t child2 = kNull;  // kNull for a leaf
    int32_t height = 0;      // 0 for a leaf
    bool IsLeaf() const { return child2 == kNull; }
  };
  struct Ray {
    Ray(Vector2 origin, Vector2 unit, float length);
    bool Meets(const Box& b) const;
    float origin[2], inverse[2], length;
    bool along[2];  // whether the ray moves along the axis at all
  };
  struct Item {
    uint32_t id;
    Box box;
  };

  template <class Test, class F>
  void Walk(const Test& test, F& visit) const {
    if (root_ == kNull) return;
    // A depth-first walk holds at most one pending node per level, plus the one being split.
    int32_t inlineStack[64];
    std::vector<int32_t> deepStack;
    int32_t* stack = inlineStack;
    if (nodes_[static_cast<size_t>(root_)].height >= 62) {
      deepStack.resize(static_cast<size_t>(nodes_[static_cast<size_t>(root_)].height) + 2);
      stack = deepStack.data();
    }
    int top = 0;
    stack[top++] = root_;
    while (top > 0) {
      const Node& n = nodes_[static_cast<size_t>(stack[--top])];
      if (!test(n.box)) continue;
      if (n.IsLeaf()) {
        visit(static_cast<uint32_t>(n.child1), ids_[static_cast<size_t>(n.child1)].exact);
      } else {
        stack[top++] = n.child2;
        stack[top++] = n.child1;
      }
    }
  }

  Node& At(int32_t i) { return nodes_[static_cast<size_t>(i)]; }
  int32_t Allocate();
  void Free(int32_t node);
  int32_t NewLeaf(uint32_t id, const Box& enlarged);
  void InsertLeaf(int32_t leaf);
  void RemoveLeaf(int32_t leaf);
  void ReplaceChild(int32_t parent, int32_t from, int32_t to);
  void Refit(int32_t node);
  void Recompute(int32_t node);
  int32_t Balance(int32_t node);
  int32_t Rotate(int32_t node, int32_t tall);
  void Rebuild(const std::vector<std::pair<uint32_t, Box>>& added);
  int32_t Build(Item* first, Item* last);

  std::vector<Node> nodes_;
  int32_t root_ = kNull;
  int32_t free_ = kNull;
  size_t count_ = 0;
  // What the tree keeps of an id, together: a move that stays inside the enlarged box reads and
  // writes this alone, never a node.
  struct Held {
    Box exact;
    Box enlarged;  // its leaf's box
    int32_t leaf = kNull;
  };
  std::vector<Held> ids_;  // by id
};
