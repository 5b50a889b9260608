#include "platform/core/Object.h"

#include <vector>

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Never freed: objects held by other statics may be destroyed after this file's statics at exit.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);  // slot 0 stays empty, so a default ObjectId is null
  return *slots;
}
std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>;
  return *free;
}
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = this;
  id_ = {index, slots[index].generation};
}

Object::~Object() {
  auto& slot = Slots()[id_.index];
  slot.object = nullptr;
  ++slot.generation;
  FreeSlots().push_back(id_.index);
}

Object* Object::Find(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const Slot& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}
