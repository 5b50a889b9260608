#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf/RecordType.h"

namespace nrbf {

// Appends records of the .NET remoting binary format to a byte buffer. The caller chooses
// the records and their ids; each call writes exactly the bytes the format defines for it.
class Writer {
 public:
  // One member of a class record: its name and declared type.
  struct Member {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive{};      // Primitive and PrimitiveArray
    std::string_view className{};   // Class
    int32_t library = 0;            // Class
  };

  void Header(int32_t rootId);
  void Library(int32_t id, std::string_view name);
  // The member values follow, written by the caller.
  void ClassWithMembersAndTypes(int32_t id, std::string_view name, std::span<const Member> members, int32_t library);
  // An instance sharing the members of the class record `metadataId`; its values follow.
  void ClassWithId(int32_t id, int32_t metadataId);
  void ObjectString(int32_t id, std::string_view value);
  void MemberReference(int32_t id);
  // `count` (at least 1) null array elements, in the record the .NET serializer picks for the
  // count: ObjectNull for one, ObjectNullMultiple256 below 256, ObjectNullMultiple from there.
  void Nulls(int32_t count);
  void ArraySinglePrimitive(int32_t id, std::span<const float> values);
  void ArraySinglePrimitive(int32_t id, std::span<const int32_t> values);
  void ArraySinglePrimitive(int32_t id, const std::vector<bool>& values);
  // The `length` element records follow.
  void ArraySingleString(int32_t id, int32_t length);
  // A single-dimension array of rank 1 of class instances; the `length` elements follow.
  void BinaryArrayOfClass(int32_t id, int32_t length, std::string_view className, int32_t library);
  void MessageEnd();

  void Byte(uint8_t value) { out_.push_back(value); }
  void Int32(int32_t value) { Raw(&value, 4); }
  void Single(float value) { Raw(&value, 4); }
  // The UTF-8 bytes after their length in 7-bit groups, low group first.
  void LengthPrefixedString(std::string_view value);

  const std::vector<uint8_t>& Bytes() const { return out_; }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
  void Raw(const void* data, size_t size) {
    size_t at = out_.size();
    out_.resize(at + size);
    if (size) std::memcpy(out_.data() + at, data, size);
  }
  void PrimitiveArrayHeader(int32_t id, size_t length, PrimitiveType type);

  std::vector<uint8_t> out_;
};

}  // namespace nrbf
