#pragma once
#include <cstdint>

// One parent link of the save record: indices into the saver's list of all objects.
struct serializationInfo {
  int32_t childIndex = 0;
  int32_t parentIndex = 0;  // -1: no parent, or a parent outside the list

  bool operator==(const serializationInfo&) const = default;
};
