#pragma once
#include <nlohmann/json.hpp>

#include "persistence/MyLevelData.h"
#include "platform/core/Result.h"

// The save record as JSON, members in file order: arrays as JSON arrays (absent strings as
// null, parent links as {"childIndex", "parentIndex"}), floats as the shortest decimal that
// reads back to the same float, and the non-finite floats as "NaN", "Infinity", "-Infinity".
class MyLevelDataJson {
 public:
  static nlohmann::ordered_json ToJson(const MyLevelData& data);
  // An error names the first member that is missing or of the wrong type.
  static Result<MyLevelData> FromJson(const nlohmann::ordered_json& json);
};
