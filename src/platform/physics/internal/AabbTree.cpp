#include "platform/physics/internal/AabbTree.h"

#include <algorithm>

namespace {
using Box = AabbTree::Box;

// How far a leaf's box reaches past its exact box, in world units: a wobble or a tween's last
// steps stay inside it. A moved box is kept only while it sits at least kSlack inside the
// enlarged one, so the rounding of a query's own arithmetic can never drop a leaf it meets.
constexpr float kMargin = 0.05f;
constexpr float kSlack = kMargin / 4;

Box Union(const Box& a, const Box& b) {
  return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

Box Grown(const Box& b, float by) { return {b.minX - by, b.minY - by, b.maxX + by, b.maxY + by}; }

bool Encloses(const Box& outer, const Box& inner) {
  return outer.minX <= inner.minX && outer.minY <= inner.minY && outer.maxX >= inner.maxX && outer.maxY >= inner.maxY;
}

// Half the perimeter: the cost of a box in the tree, as the chance that a query meets it.
float Cost(const Box& b) { return (b.maxX - b.minX) + (b.maxY - b.minY); }
}  // namespace

AabbTree::Ray::Ray(Vector2 o, Vector2 unit, float l) : origin{o.x, o.y}, length(l) {
  const float d[2] = {unit.x, unit.y};
  for (int axis = 0; axis < 2; ++axis) {
    along[axis] = d[axis] != 0;
    inverse[axis] = along[axis] ? 1 / d[axis] : 0;
  }
}

bool AabbTree::Ray::Meets(const Box& b) const {
  float enter = 0, exit = length;
  const float lo[2] = {b.minX, b.minY}, hi[2] = {b.maxX, b.maxY};
  for (int axis = 0; axis < 2; ++axis) {
    if (!along[axis]) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - origin[axis]) * inverse[axis], t2 = (hi[axis] - origin[axis]) * inverse[axis];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  return true;
}

int32_t AabbTree::Allocate() {
  if (free_ == kNull) {
    nodes_.emplace_back();
    return static_cast<int32_t>(nodes_.size() - 1);
  }
  int32_t node = free_;
  free_ = At(node).parent;
  At(node) = Node{};
  return node;
}

void AabbTree::Free(int32_t node) {
  At(node).height = -1;
  At(node).parent = free_;
  free_ = node;
}

int32_t AabbTree::NewLeaf(uint32_t id, const Box& enlarged) {
  int32_t leaf = Allocate();
  Node& n = At(leaf);
  n.box = enlarged;
  n.child1 = static_cast<int32_t>(id);
  ids_[id].leaf = leaf;
  ids_[id].enlarged = enlarged;
  return leaf;
}

void AabbTree::Insert(const std::vector<std::pair<uint32_t, Box>>& items) {
  if (items.empty()) return;
  size_t highest = 0;
  for (auto& [id, box] : items) highest = std::max<size_t>(highest, id);
  if (ids_.size() <= highest) ids_.resize(highest + 1);
  for (auto& [id, box] : items) ids_[id].exact = box;
  if (items.size() > count_) {
    Rebuild(items);
    return;
  }
  for (auto& [id, box] : items) InsertLeaf(NewLeaf(id, Grown(box, kMargin)));
  count_ += items.size();
}

void AabbTree::Move(uint32_t id, Vector2 center, Vector2 extents) {
  const Box box = Box::Around(center, extents);
  Held& held = ids_[id];
  held.exact = box;
  const Box& enlarged = held.enlarged;
  // Kept while the box sits well inside it, and it has not grown loose around a shrunken box.
  if (Encloses(enlarged, Grown(box, kSlack)) && Encloses(Grown(box, 2 * kMargin), enlarged)) return;
  int32_t leaf = held.leaf;
  RemoveLeaf(leaf);
  At(leaf).box = held.enlarged = Grown(box, kMargin);
  InsertLeaf(leaf);
}

void AabbTree::Remove(uint32_t id) {
  int32_t leaf = ids_[id].leaf;
  RemoveLeaf(leaf);
  Free(leaf);
  ids_[id].leaf = kNull;
  --count_;
}

// Descends to the sibling that adds least to the tree's cost, pairs the leaf with it under a new
// node, and refits the way back up.
void AabbTree::InsertLeaf(int32_t leaf) {
  if (root_ == kNull) {
    root_ = leaf;
    At(leaf).parent = kNull;
    return;
  }
  const Box box = At(leaf).box;
  int32_t sibling = root_;
  while (!At(sibling).IsLeaf()) {
    const Node& n = At(sibling);
    float paired = Cost(Union(n.box, box));  // a new node above this one
    float growth = paired - Cost(n.box);     // what this node grows by if the leaf goes below it
    auto below = [&](int32_t child) {
      const Node& c = At(child);
      float grown = Cost(Union(c.box, box));
      return growth + (c.IsLeaf() ? grown : grown - Cost(c.box));  // at least this much further down
    };
    float cost1 = below(n.child1), cost2 = below(n.child2);
    if (paired <= cost1 && paired <= cost2) break;
    sibling = cost1 <= cost2 ? n.child1 : n.child2;
  }
  int32_t oldParent = At(sibling).parent;
  int32_t parent = Allocate();
  Node& p = At(parent);
  p.parent = oldParent;
  p.child1 = sibling;
  p.child2 = leaf;
  At(sibling).parent = parent;
  At(leaf).parent = parent;
  if (oldParent == kNull) root_ = parent;
  else ReplaceChild(oldParent, sibling, parent);
  Refit(parent);
}

void AabbTree::RemoveLeaf(int32_t leaf) {
  if (leaf == root_) {
    root_ = kNull;
    return;
  }
  int32_t parent = At(leaf).parent;
  int32_t grandparent = At(parent).parent;
  int32_t sibling = At(parent).child1 == leaf ? At(parent).child2 : At(parent).child1;
  At(sibling).parent = grandparent;
  if (grandparent == kNull) root_ = sibling;
  else ReplaceChild(grandparent, parent, sibling);
  Free(parent);
  Refit(grandparent);
}

void AabbTree::ReplaceChild(int32_t parent, int32_t from, int32_t to) {
  Node& p = At(parent);
  if (p.child1 == from) p.child1 = to;
  else p.child2 = to;
}

void AabbTree::Recompute(int32_t node) {
  Node& n = At(node);
  n.box = Union(At(n.child1).box, At(n.child2).box);
  n.height = 1 + std::max(At(n.child1).height, At(n.child2).height);
}

void AabbTree::Refit(int32_t node) {
  while (node != kNull) {
    node = Balance(node);
    Recompute(node);
    node = At(node).parent;
  }
}

// Keeps the children's heights within one of each other; returns the node now in this place.
int32_t AabbTree::Balance(int32_t node) {
  const Node& n = At(node);
  int32_t h1 = At(n.child1).height, h2 = At(n.child2).height;
  if (h2 > h1 + 1) return Rotate(node, n.child2);
  if (h1 > h2 + 1) return Rotate(node, n.child1);
  return node;
}

// Lifts the tall child into the node's place. The node keeps its short child and takes the tall
// child's shorter child; the tall child keeps its taller one. A tree has no order among
// siblings, so one rotation always restores the balance.
int32_t AabbTree::Rotate(int32_t node, int32_t tall) {
  Node& n = At(node);
  Node& t = At(tall);
  bool firstIsTaller = At(t.child1).height >= At(t.child2).height;
  int32_t keep = firstIsTaller ? t.child1 : t.child2;
  int32_t give = firstIsTaller ? t.child2 : t.child1;

  t.parent = n.parent;
  if (t.parent == kNull) root_ = tall;
  else ReplaceChild(t.parent, node, tall);

  ReplaceChild(node, tall, give);
  At(give).parent = node;
  n.parent = tall;
  t.child1 = node;
  t.child2 = keep;
  Recompute(node);
  Recompute(tall);
  return tall;
}

void AabbTree::Rebuild(const std::vector<std::pair<uint32_t, Box>>& added) {
  std::vector<Item> items;
  items.reserve(count_ + added.size());
  for (const Node& n : nodes_)
    if (n.height == 0) items.push_back({static_cast<uint32_t>(n.child1), n.box});  // free nodes are at -1
  for (auto& [id, box] : added) items.push_back({id, Grown(box, kMargin)});
  nodes_.clear();
  nodes_.reserve(2 * items.size());
  free_ = kNull;
  count_ = items.size();
  root_ = Build(items.data(), items.data() + items.size());
  At(root_).parent = kNull;
}

// Splits the boxes at the median of their centres along the wider spread, parents before
// children, so a query walks the array mostly forwards.
int32_t AabbTree::Build(Item* first, Item* last) {
  if (last - first == 1) return NewLeaf(first->id, first->box);
  float lo[2] = {first->box.minX + first->box.maxX, first->box.minY + first->box.maxY};
  float hi[2] = {lo[0], lo[1]};
  for (Item* i = first; i != last; ++i) {
    float c[2] = {i->box.minX + i->box.maxX, i->box.minY + i->box.maxY};
    for (int axis = 0; axis < 2; ++axis) lo[axis] = std::min(lo[axis], c[axis]), hi[axis] = std::max(hi[axis], c[axis]);
  }
  bool alongX = hi[0] - lo[0] >= hi[1] - lo[1];
  Item* middle = first + (last - first) / 2;
  std::nth_element(first, middle, last, [alongX](const Item& a, const Item& b) {
    return alongX ? a.box.minX + a.box.maxX < b.box.minX + b.box.maxX : a.box.minY + a.box.maxY < b.box.minY + b.box.maxY;
  });
  int32_t node = Allocate();
  int32_t child1 = Build(first, middle);
  int32_t child2 = Build(middle, last);
  Node& n = At(node);
  n.child1 = child1;
  n.child2 = child2;
  At(child1).parent = node;
  At(child2).parent = node;
  Recompute(node);
  return node;
}
