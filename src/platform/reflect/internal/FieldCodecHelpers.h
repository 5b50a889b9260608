#pragma once
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "platform/core/Math.h"

class GameObject;
class FieldContext;

// The pieces the field codecs are made of: JSON kinds, checked numbers, vectors, colours and
// scene paths. For codecs of the engine's own types; game code writes fields through FieldList.
namespace fieldcodec {
inline std::string Kind(const nlohmann::json& j) { return j.type_name(); }
template <class T>
bool Number(const nlohmann::json& j, T& out, std::string& error) {
  if (!j.is_number()) {
    error = std::string("expected a number, found ") + Kind(j);
    return false;
  }
  if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) {
      error = "expected a whole number";
      return false;
    }
    auto v = j.get<long long>();
    if (v < -2147483648LL || v > 2147483647LL) {
      error = "number out of range";
      return false;
    }
    out = static_cast<T>(v);
  } else {
    double v = j.get<double>();
    if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
      error = "number out of range";
      return false;
    }
    out = static_cast<T>(v);
  }
  return true;
}
bool ReadFloats(const nlohmann::json& j, float* out, size_t count, size_t required, std::string& error);
bool ReadColor(const nlohmann::json& j, Color& out, std::string& error);
// Splits "Path#Type" and resolves the object; false with an error when it resolves to nothing.
bool ResolvePath(const nlohmann::json& j, const FieldContext& ctx, GameObject*& object, std::string& typeName,
                 std::string& error);
}  // namespace fieldcodec
