/*
 * Converts designer fields to and from scene JSON, with the codec chosen at compile time by the
 * field's C++ type. Simple values are checked and copied, a list hands each element to the codec
 * of its element type, and references are looked up through the FieldContext. Assets are loaded by
 * name. Errors are worded without the field's own name, so the caller has to add where the fault
 * lies.
 */
#pragma once
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflect/FieldContext.h"
#include "platform/reflect/internal/FieldCodecHelpers.h"

// How one kind of designer field is read from and written to scene JSON.
//
// Supported: bool, int, float, std::string, Vector2, Vector3, Color ([r,g,b,a] or "#rrggbb(aa)"),
// enums (through FieldList::AddEnum), std::vector of any of these, Ref<GameObject> and Ref<C> of
// a component type ("Path/To/Object" or "Path/To/Object#TypeName"), and shared assets
// std::shared_ptr<A> for any asset type with `static std::shared_ptr<A> Load(const std::string&)`
// and a `name` member (sprites, sound clips, animation clips).
//
// Read returns false with `error` set; a null JSON value clears a reference or asset.
template <class T, class = void>
struct FieldCodec;


// Strict on purpose of type: 0, 1 and "true" are refused, since only JSON true and false are
// booleans.
template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& j, bool& out, const FieldContext&, std::string& error) {
    if (!j.is_boolean()) {
      error = "expected true or false, found " + fieldcodec::Kind(j);
      return false;
    }
    out = j.get<bool>();
    return true;
  }
  static nlohmann::json Write(const bool& v, const FieldContext&) { return v; }
};

// bool counts as arithmetic in C++, so it is excluded here and left to its own codec. For integer
// types a number written with a fraction part, even 3.0, is refused, and so is one outside the
// 32-bit signed range.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const nlohmann::json& j, T& out, const FieldContext&, std::string& error) {
    return fieldcodec::Number(j, out, error);
  }
  static nlohmann::json Write(const T& v, const FieldContext&) { return v; }
};

// Numbers are not turned into text: 5 is refused where "5" is accepted.
template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& j, std::string& out, const FieldContext&, std::string& error) {
    if (!j.is_string()) {
      error = "expected a string, found " + fieldcodec::Kind(j);
      return false;
    }
    out = j.get<std::string>();
    return true;
  }
  static nlohmann::json Write(const std::string& v, const FieldContext&) { return v; }
};

template <>
struct FieldCodec<Vector2> {
  static bool Read(const nlohmann::json& j, Vector2& out, const FieldContext&, std::string& error) {
    float v[2] = {out.x, out.y};
    // Exactly two numbers are required. They go through `v`, so a fault at the second one does not
    // leave `out` half changed.
    if (!fieldcodec::ReadFloats(j, v, 2, 2, error)) return false;
    out = {v[0], v[1]};
    return true;
  }
  static nlohmann::json Write(const Vector2& v, const FieldContext&) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vector3> {
  static bool Read(const nlohmann::json& j, Vector3& out, const FieldContext&, std::string& error) {
    // z starts at 0 and not at out.z, so [3, 4] gives (3, 4, 0) whatever depth the field held
    // before.
    float v[3] = {out.x, out.y, 0};
    if (!fieldcodec::ReadFloats(j, v, 3, 2, error)) return false;
    out = {v[0], v[1], v[2]};
    return true;
  }
  static nlohmann::json Write(const Vector3& v, const FieldContext&) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Color> {
  static bool Read(const nlohmann::json& j, Color& out, const FieldContext&, std::string& error) {
    return fieldcodec::ReadColor(j, out, error);
  }
  // Written as four numbers whichever form was read: "#ff0000" comes back out as 1, 0, 0, 1.
  static nlohmann::json Write(const Color& c, const FieldContext&) { return {c.r, c.g, c.b, c.a}; }
};

// Works for any element type that has a codec itself, nested lists included.
template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const nlohmann::json& j, std::vector<T>& out, const FieldContext& ctx, std::string& error) {
    if (!j.is_array()) {
      error = "expected a list, found " + fieldcodec::Kind(j);
      return false;
    }
    // Elements are read into a new list that replaces `out` at the end, so one bad element leaves
    // the field's old list whole. It also means the file's list replaces the old entries and is
    // not added to them.
    std::vector<T> items(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<T>::Read(j[i], items[i], ctx, error)) {
        // Each level puts its index in front, so a bad y in the third Vector2 reads "[2]: expected
        // a number at [1]".
        error.insert(0, "[" + std::to_string(i) + "]: ");
        return false;
      }
    out = std::move(items);
    return true;
  }
  static nlohmann::json Write(const std::vector<T>& v, const FieldContext& ctx) {
    nlohmann::json out = nlohmann::json::array();
    for (const T& item : v) out.push_back(FieldCodec<T>::Write(item, ctx));
    return out;
  }
};

// A reference is stored as a path and resolved while reading, so the object it names must already
// be findable through the context at that time.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool Read(const nlohmann::json& j, Ref<T>& out, const FieldContext& ctx, std::string& error) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    GameObject* object = nullptr;
    std::string typeName;
    if (!fieldcodec::ResolvePath(j, ctx, object, typeName, error)) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
      out = object;
    } else {
      T* target = nullptr;
      // With no type in the path, the object is asked for a T. With one, the component is found by
      // name and the cast then makes sure that it really is a T; a component of another type ends
      // in the same error as a missing one.
      if (typeName.empty()) target = object->GetComponent<T>().get();
      else target = dynamic_cast<T*>(FindComponentByTypeName(object, typeName));
      if (!target) {
        error = "'" + j.get<std::string>() + "' has no component of type " +
                (typeName.empty() ? ReadableTypeName(typeid(T)) : typeName);
        return false;
      }
      out = target;
    }
    return true;
  }
  static nlohmann::json Write(const Ref<T>& v, const FieldContext& ctx) {
    T* target = v.get();
    // An empty reference becomes null, which Read turns back into an empty reference.
    if (!target) return nullptr;
    // The component's own type is written, not T, so a field declared with a base type still names
    // the exact component to find again.
    if constexpr (std::is_same_v<T, GameObject>) return ctx.PathOf(target);
    else return ctx.PathOf(target->gameObject()) + "#" + RegisteredTypeName(target);
  }
};

// The asset is stored by name alone, so a round trip needs A::Load to accept what `name` holds.
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<A>& out, const FieldContext&, std::string& error) {
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    if (!j.is_string()) {
      error = "expected an asset name, found " + fieldcodec::Kind(j);
      return false;
    }
    // Assigned before the check, so a name that loads nothing leaves the field empty, unlike the
    // other codecs, which keep the old value.
    out = A::Load(j.get<std::string>());
    if (!out) {
      error = "no asset named '" + j.get<std::string>() + "'";
      return false;
    }
    return true;
  }
  static nlohmann::json Write(const std::shared_ptr<A>& v, const FieldContext&) {
    if (!v) return nullptr;
    return v->name;
  }
};
