#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf/RecordType.h"

// The values a format stream decodes to: a graph of objects (strings, class instances, arrays)
// whose members and elements are nulls, primitives or links to other objects of the graph.
namespace nrbf {

static_assert(std::endian::native == std::endian::little, "primitive bytes are kept as in the file");

struct Object;

// A class member or an array element.
struct Value {
  // Reference is a link not yet resolved; it occurs only while a stream is read.
  enum class Kind : uint8_t { Null, Primitive, Object, Reference };
  Kind kind = Kind::Null;
  PrimitiveType type{};            // Primitive
  uint64_t bits = 0;               // Primitive: the value's bytes, zero-extended; Reference: the id
  const nrbf::Object* object = nullptr;  // Object: owned by the Document

  bool IsPrimitive(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
  bool AsBoolean() const { return bits != 0; }
  int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  float AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(bits)); }
};

// The declared type of one class member.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive{};  // Primitive and PrimitiveArray
  std::string className;      // SystemClass and Class
  std::string library;        // Class
};

// Shared by every instance written with the same class metadata.
struct ClassInfo {
  std::string name;
  std::string library;  // empty for system classes
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;
};

struct Object {
  enum class Kind : uint8_t { String, Class, PrimitiveArray, ObjectArray };
  Kind kind = Kind::String;
  size_t index = 0;                             // position in its Document
  std::string text;                             // String (valid UTF-8)
  std::shared_ptr<const ClassInfo> classInfo;   // Class
  std::vector<Value> values;                    // Class: members in order; ObjectArray: elements
  PrimitiveType elementType{};                  // PrimitiveArray
  std::vector<uint8_t> bytes;                   // PrimitiveArray: the elements as in the file

  bool IsClass(std::string_view name) const { return kind == Kind::Class && classInfo->name == name; }
  // The member of that name, or null.
  const Value* Member(std::string_view name) const {
    for (size_t i = 0; i < values.size(); ++i)
      if (classInfo->memberNames[i] == name) return &values[i];
    return nullptr;
  }
  // Element count of a primitive array.
  size_t PrimitiveLength() const { return bytes.size() / PrimitiveSize(elementType); }
  // The elements of a primitive array of 4-byte integers or floats.
  template <class T>
  std::vector<T> PrimitiveElements() const {
    static_assert(sizeof(T) == 4);
    std::vector<T> out(bytes.size() / sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    return out;
  }
};

// A decoded stream: owns every object; links between them are plain pointers into it and
// form no cycle.
class Document {
 public:
  const Object& Root() const { return *root_; }
  size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class Reader;
  Document(std::deque<Object> objects, const Object* root) : objects_(std::move(objects)), root_(root) {}
  std::deque<Object> objects_;
  const Object* root_;
};

}  // namespace nrbf
