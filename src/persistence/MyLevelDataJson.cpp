/*
 * Maps a save record to JSON and back under the same member names. ToJson writes non-finite floats
 * as strings and absent names as null, and FromJson takes those forms back through Fields, then
 * requires the per-object arrays to have one length. The ordered JSON type keeps members in the
 * order ToJson assigns them, while reading goes by name and does not depend on it.
 */
#include "persistence/MyLevelDataJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

using Json = nlohmann::ordered_json;

namespace {
Json FloatJson(float value) {
  // JSON has no number for NaN or the infinities, and the library would print them as null, so
  // they travel as strings that Fields::Float recognises.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest decimal of the float, read as a double, prints as that short decimal.
  char text[32];
  // to_chars writes no terminating zero, which strtod needs, so the end pointer is kept to add
  // one.
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  // The float nearest 0.1 widened directly would print as 0.10000000149011612; going through the
  // text "0.1" gives 0.1.
  return std::strtod(text, nullptr);
}

template <class T>
Json ArrayJson(const std::vector<T>& values) {
  // Starting from an explicit array makes an empty list come out as [] and not as null.
  Json array = Json::array();
  for (const auto& value : values) array.push_back(value);
  return array;
}

Json FloatsJson(const std::vector<float>& values) {
  Json array = Json::array();
  for (float value : values) array.push_back(FloatJson(value));
  return array;
}

// Reads members of the JSON object; the first fault is kept in `error`.
class Fields {
 public:
  // Only a reference is kept, so the JSON must outlive this object.
  explicit Fields(const Json& json) : json_(json) {}

  std::string error;

  void Floats(const char* name, std::vector<float>& out) {
    Each(name, out, [&](const Json& item, float& value) { return Float(item, value); });
  }
  void Ints(const char* name, std::vector<int32_t>& out) {
    Each(name, out, [&](const Json& item, int32_t& value) { return Int(item, value); });
  }
  // Does not go through Each, because a vector<bool> has no bool elements that a converter could
  // take by reference.
  void Bools(const char* name, std::vector<bool>& out) {
    const Json* array = Array(name);
    if (!array) return;
    out.clear();
    for (const auto& item : *array) {
      if (!item.is_boolean()) return Fail(name, "holds an element that is not true or false");
      out.push_back(item.get<bool>());
    }
  }
  void Strings(const char* name, std::vector<std::optional<std::string>>& out) {
    Each(name, out, [&](const Json& item, std::optional<std::string>& value) {
      // The entry keeps the nullopt that Each put there.
      if (item.is_null()) return true;
      if (!item.is_string()) return false;
      value = item.get<std::string>();
      return true;
    });
  }
  void Links(const char* name, std::vector<serializationInfo>& out) {
    Each(name, out, [&](const Json& item, serializationInfo& link) {
      // The order matters: indexing a const object with a key it lacks is undefined, so both keys
      // are tested first. Additional keys are ignored.
      return item.is_object() && item.contains("childIndex") && item.contains("parentIndex") &&
             Int(item["childIndex"], link.childIndex) && Int(item["parentIndex"], link.parentIndex);
    });
  }
  void Single(const char* name, float& out) {
    const Json* value = Member(name);
    if (value && !Float(*value, out)) Fail(name, "is not a float");
  }

 private:
  void Fail(const char* name, const std::string& what) {
    if (error.empty()) error = std::string("member ") + name + " " + what;
  }
  const Json* Member(const char* name) {
    // Once a fault is held, later members are skipped, so FromJson can run through them all and
    // check once.
    if (!error.empty()) return nullptr;
    auto it = json_.find(name);
    if (it == json_.end()) {
      Fail(name, "is missing");
      return nullptr;
    }
    return &*it;
  }
  const Json* Array(const char* name) {
    const Json* value = Member(name);
    if (value && !value->is_array()) {
      Fail(name, "is not an array");
      return nullptr;
    }
    return value;
  }
  template <class T, class Convert>
  void Each(const char* name, std::vector<T>& out, Convert convert) {
    const Json* array = Array(name);
    if (!array) return;
    // Sized and reset first, then converted in place; a bad element stops the loop and leaves the
    // rest at their defaults.
    out.assign(array->size(), T{});
    for (size_t i = 0; i < out.size(); ++i)
      if (!convert((*array)[i], out[i])) return Fail(name, "holds an element of the wrong type");
  }
  static bool Int(const Json& item, int32_t& out) {
    // The range is tested before the conversion, which would otherwise narrow silently: 2147483648
    // is refused. So is 1.0, because it is not stored as an integer.
    if (!item.is_number_integer() || item < std::numeric_limits<int32_t>::min() ||
        item > std::numeric_limits<int32_t>::max())
      return false;
    out = item.get<int32_t>();
    return true;
  }
  static bool Float(const Json& item, float& out) {
    if (item.is_number()) {
      // Whole numbers are accepted as well as fractions. 1e39 fails the limit below, while 1e-50
      // passes and rounds to 0.
      double value = item.get<double>();
      // From 2^128 - 2^103 on, a double no longer rounds to a finite float.
      if (std::fabs(value) >= 340282356779733661637539395458142568448.0) return false;
      out = static_cast<float>(value);
      return true;
    }
    // Only the three exact spellings FloatJson writes are taken; "nan" or "1.5" as text is
    // refused.
    if (!item.is_string()) return false;
    const auto& text = item.get_ref<const std::string&>();
    if (text == "NaN") out = std::numeric_limits<float>::quiet_NaN();
    else if (text == "Infinity") out = std::numeric_limits<float>::infinity();
    else if (text == "-Infinity") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }

  const Json& json_;
};
}  // namespace

Json MyLevelDataJson::ToJson(const MyLevelData& data) {
  Json json = Json::object();
  json["arrayOfPositionsX"] = FloatsJson(data.arrayOfPositionsX);
  json["arrayOfPositionsY"] = FloatsJson(data.arrayOfPositionsY);
  json["arrayOfPositionsZ"] = FloatsJson(data.arrayOfPositionsZ);
  json["arrayOfLocalScaleX"] = FloatsJson(data.arrayOfLocalScaleX);
  json["arrayOfBaseSortingOrder"] = ArrayJson(data.arrayOfBaseSortingOrder);
  Json names = Json::array();
  // Null keeps an absent name distinct from an empty one on the way back.
  for (const auto& name : data.arrayOfSortingLayerName) names.push_back(name ? Json(*name) : Json(nullptr));
  json["arrayOfSortingLayerName"] = names;
  json["arrayOfIsAllowToDrag"] = ArrayJson(data.arrayOfIsAllowToDrag);
  json["arrayOfActiveStatus"] = ArrayJson(data.arrayOfActiveStatus);
  json["arrayOfGeneratorObjectUsed"] = ArrayJson(data.arrayOfGeneratorObjectUsed);
  json["arrayOfSwitcherObjectsUsed"] = ArrayJson(data.arrayOfSwitcherObjectsUsed);
  json["arrayOfStateChangerObjectsUsed"] = ArrayJson(data.arrayOfStateChangerObjectsUsed);
  Json links = Json::array();
  // Each inner pair starts with a string, so the library builds an object from the braces, not an
  // array of arrays.
  for (const auto& link : data.arrayOfStructure)
    links.push_back(Json{{"childIndex", link.childIndex}, {"parentIndex", link.parentIndex}});
  json["arrayOfStructure"] = links;
  json["CameraX"] = FloatJson(data.CameraX);
  return json;
}

Result<MyLevelData> MyLevelDataJson::FromJson(const Json& json) {
  // Without this, an array or a number would be reported as lacking its first member.
  if (!json.is_object()) return Error{"the save record JSON is not an object"};
  MyLevelData data;
  Fields fields(json);
  fields.Floats("arrayOfPositionsX", data.arrayOfPositionsX);
  fields.Floats("arrayOfPositionsY", data.arrayOfPositionsY);
  fields.Floats("arrayOfPositionsZ", data.arrayOfPositionsZ);
  fields.Floats("arrayOfLocalScaleX", data.arrayOfLocalScaleX);
  fields.Ints("arrayOfBaseSortingOrder", data.arrayOfBaseSortingOrder);
  fields.Strings("arrayOfSortingLayerName", data.arrayOfSortingLayerName);
  fields.Bools("arrayOfIsAllowToDrag", data.arrayOfIsAllowToDrag);
  fields.Bools("arrayOfActiveStatus", data.arrayOfActiveStatus);
  fields.Ints("arrayOfGeneratorObjectUsed", data.arrayOfGeneratorObjectUsed);
  fields.Bools("arrayOfSwitcherObjectsUsed", data.arrayOfSwitcherObjectsUsed);
  fields.Ints("arrayOfStateChangerObjectsUsed", data.arrayOfStateChangerObjectsUsed);
  fields.Links("arrayOfStructure", data.arrayOfStructure);
  fields.Single("CameraX", data.CameraX);
  // Comes before the length check, since members skipped after a fault are still empty and would
  // look like a length error.
  if (!fields.error.empty()) return Error{"save record JSON: " + fields.error};
  if (!data.PerObjectLengthsMatch()) return Error{"save record JSON: the per-object arrays differ in length"};
  return data;
}
