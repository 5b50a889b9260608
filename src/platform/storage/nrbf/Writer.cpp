/*
 * Serializes an object graph record by record, appending to one growing byte buffer. Record
 * methods write a type byte first and then their fields in a fixed order, through Byte, Int32,
 * LengthPrefixedString and Raw. The caller supplies the ids and keeps the order: Header first,
 * then the records, with class records and string or class arrays followed by exactly the values
 * they announce, and MessageEnd last.
 */
#include "platform/storage/nrbf/Writer.h"

namespace nrbf {

void Writer::Header(int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id
  Int32(1);   // major version
  Int32(0);   // minor version
}

void Writer::Library(int32_t id, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(id);
  LengthPrefixedString(name);
}

void Writer::ClassWithMembersAndTypes(int32_t id, std::string_view name, std::span<const Member> members,
                                      int32_t library) {
  Record(RecordType::ClassWithMembersAndTypes);
  Int32(id);
  LengthPrefixedString(name);
  Int32(static_cast<int32_t>(members.size()));
  // Names, type bytes and extra type details form three separate runs, so the members are walked
  // three times in the same order. For an Int32 member and a Class member that gives both names,
  // both type bytes, then one primitive byte, a class name and a library id.
  for (const auto& member : members) LengthPrefixedString(member.name);
  for (const auto& member : members) Byte(static_cast<uint8_t>(member.type));
  for (const auto& member : members) {
    switch (member.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(member.primitive)); break;
      case BinaryType::SystemClass: LengthPrefixedString(member.className); break;
      case BinaryType::Class:
        LengthPrefixedString(member.className);
        Int32(member.library);
        break;
      // The remaining types have no extra details; a byte written here would shift everything
      // after it.
      default: break;
    }
  }
  Int32(library);
}

void Writer::ClassWithId(int32_t id, int32_t metadataId) {
  Record(RecordType::ClassWithId);
  Int32(id);
  Int32(metadataId);
}

void Writer::ObjectString(int32_t id, std::string_view value) {
  Record(RecordType::BinaryObjectString);
  Int32(id);
  LengthPrefixedString(value);
}

void Writer::MemberReference(int32_t id) {
  Record(RecordType::MemberReference);
  Int32(id);
}

void Writer::Nulls(int32_t count) {
  // One null takes 1 byte, 255 take 2 and 256 take 5, since a single count byte ends at 255.
  if (count == 1) {
    Record(RecordType::ObjectNull);
  } else if (count < 256) {
    Record(RecordType::ObjectNullMultiple256);
    Byte(static_cast<uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    Int32(count);
  }
}

void Writer::PrimitiveArrayHeader(int32_t id, size_t length, PrimitiveType type) {
  Record(RecordType::ArraySinglePrimitive);
  Int32(id);
  Int32(static_cast<int32_t>(length));
  Byte(static_cast<uint8_t>(type));
}

void Writer::ArraySinglePrimitive(int32_t id, std::span<const float> values) {
  PrimitiveArrayHeader(id, values.size(), PrimitiveType::Single);
  Raw(values.data(), values.size_bytes());
}

void Writer::ArraySinglePrimitive(int32_t id, std::span<const int32_t> values) {
  PrimitiveArrayHeader(id, values.size(), PrimitiveType::Int32);
  Raw(values.data(), values.size_bytes());
}

void Writer::ArraySinglePrimitive(int32_t id, const std::vector<bool>& values) {
  PrimitiveArrayHeader(id, values.size(), PrimitiveType::Boolean);
  // std::vector<bool> has no contiguous bytes to hand to Raw, so each element is written as its
  // own 0 or 1.
  for (bool value : values) Byte(value ? 1 : 0);
}

void Writer::ArraySingleString(int32_t id, int32_t length) {
  Record(RecordType::ArraySingleString);
  Int32(id);
  Int32(length);
}

void Writer::BinaryArrayOfClass(int32_t id, int32_t length, std::string_view className, int32_t library) {
  Record(RecordType::BinaryArray);
  Int32(id);
  Byte(static_cast<uint8_t>(BinaryArrayType::Single));
  Int32(1);  // rank
  Int32(length);
  Byte(static_cast<uint8_t>(BinaryType::Class));
  LengthPrefixedString(className);
  Int32(library);
}

void Writer::MessageEnd() { Record(RecordType::MessageEnd); }

void Writer::LengthPrefixedString(std::string_view value) {
  auto length = static_cast<uint32_t>(value.size());
  // The top bit of a length byte says that another group follows. A length of 300 writes 0xAC (low
  // seven bits 0x2C plus the flag), then 0x02. The length counts bytes, not characters.
  while (length >= 0x80) {
    Byte(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<uint8_t>(length));
  Raw(value.data(), value.size());
}

}  // namespace nrbf
