/*
 * Converts a scene's save record to and from .NET binary-format bytes and files. Write emits the
 * class record with references to twelve arrays and then the arrays themselves, so kMembers, the
 * fixed ids and the sequence of calls in Write have to agree. Read decodes the stream, takes each
 * member out by name through Members, and turns down a record whose per-object arrays differ in
 * length. WriteFile and ReadFile join these two to AtomicFile.
 */
#include "persistence/MyLevelData.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/nrbf/Reader.h"
#include "platform/storage/nrbf/Writer.h"

using nrbf::BinaryType;
using nrbf::PrimitiveType;

namespace {
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstArrayId = 3;  // the twelve arrays take ids 3 to 14, in member order
// The names are the sixth array: 3 + 5 = 8.
constexpr int32_t kStringsId = kFirstArrayId + 5;
// The links are the twelfth and last array: 3 + 11 = 14, which leaves 15 as the first free id for
// strings and links.
constexpr int32_t kStructureId = kFirstArrayId + 11;

// The stream carries the values without names, in this order, so Write must send them the same
// way: twelve array references, then CameraX inline. Moving or adding an entry means changing the
// ids and Write with it.
constexpr nrbf::Writer::Member kMembers[] = {
    {"arrayOfPositionsX", BinaryType::PrimitiveArray, PrimitiveType::Single},
    {"arrayOfPositionsY", BinaryType::PrimitiveArray, PrimitiveType::Single},
    {"arrayOfPositionsZ", BinaryType::PrimitiveArray, PrimitiveType::Single},
    {"arrayOfLocalScaleX", BinaryType::PrimitiveArray, PrimitiveType::Single},
    {"arrayOfBaseSortingOrder", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"arrayOfSortingLayerName", BinaryType::StringArray},
    {"arrayOfIsAllowToDrag", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"arrayOfActiveStatus", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"arrayOfGeneratorObjectUsed", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"arrayOfSwitcherObjectsUsed", BinaryType::PrimitiveArray, PrimitiveType::Boolean},
    {"arrayOfStateChangerObjectsUsed", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    {"arrayOfStructure", BinaryType::Class, {}, "serializationInfo[]", kLibraryId},
    {"CameraX", BinaryType::Primitive, PrimitiveType::Single},
};

// WriteLinks sends its two integers in this order for each link.
constexpr nrbf::Writer::Member kLinkMembers[] = {
    {"childIndex", BinaryType::Primitive, PrimitiveType::Int32},
    {"parentIndex", BinaryType::Primitive, PrimitiveType::Int32},
};

// Takes the record's members out of a decoded stream; the first mismatch is kept in `error`.
class Members {
 public:
  // Only a reference is kept, so the decoded document must outlive this object.
  explicit Members(const nrbf::Object& root) : root_(root) {}

  std::string error;

  // On a mismatch `out` is left as it was and the reason goes to `error`; Ints and Bools work the
  // same way.
  void Floats(const char* name, std::vector<float>& out) {
    if (const nrbf::Object* array = PrimitiveArray(name, PrimitiveType::Single, "Single"))
      out = array->PrimitiveElements<float>();
  }
  void Ints(const char* name, std::vector<int32_t>& out) {
    if (const nrbf::Object* array = PrimitiveArray(name, PrimitiveType::Int32, "Int32"))
      out = array->PrimitiveElements<int32_t>();
  }
  void Bools(const char* name, std::vector<bool>& out) {
    // Each stored byte becomes one flag, and a nonzero byte counts as true.
    if (const nrbf::Object* array = PrimitiveArray(name, PrimitiveType::Boolean, "Boolean"))
      out.assign(array->bytes.begin(), array->bytes.end());
  }
  void Strings(const char* name, std::vector<std::optional<std::string>>& out) {
    const nrbf::Object* array = ObjectArray(name);
    if (!array) return;
    out.resize(array->values.size());
    for (size_t i = 0; i < out.size(); ++i) {
      const nrbf::Value& element = array->values[i];
      // The entry stays nullopt, as resize made it, which is how an absent name is held.
      if (element.kind == nrbf::Value::Kind::Null) continue;
      // The kind is tested first because `object` is only followed for a value that holds one.
      if (element.kind != nrbf::Value::Kind::Object || element.object->kind != nrbf::Object::Kind::String)
        return Mismatch(name, "holds an element that is not a string");
      out[i] = element.object->text;
    }
  }
  void Links(const char* name, std::vector<serializationInfo>& out) {
    const nrbf::Object* array = ObjectArray(name);
    if (!array) return;
    out.resize(array->values.size());
    for (size_t i = 0; i < out.size(); ++i) {
      const nrbf::Value& element = array->values[i];
      // Unlike a name, a link may not be null: each entry must be a serializationInfo.
      if (element.kind != nrbf::Value::Kind::Object || !element.object->IsClass("serializationInfo"))
        return Mismatch(name, "holds an element that is not a serializationInfo");
      const nrbf::Value* child = element.object->Member("childIndex");
      const nrbf::Value* parent = element.object->Member("parentIndex");
      // Either lookup may give null, so both pointers are tested before their types.
      if (!child || !parent || !child->IsPrimitive(PrimitiveType::Int32) || !parent->IsPrimitive(PrimitiveType::Int32))
        return Mismatch(name, "holds a serializationInfo without its two Int32 members");
      out[i] = {child->AsInt32(), parent->AsInt32()};
    }
  }
  // CameraX sits in the record itself, not behind a reference, so there is no array to look up.
  void Single(const char* name, float& out) {
    const nrbf::Value* value = Member(name);
    if (!value) return;
    if (!value->IsPrimitive(PrimitiveType::Single)) return Mismatch(name, "is not a Single");
    out = value->AsSingle();
  }

 private:
  void Mismatch(const char* name, const std::string& what) {
    if (error.empty()) error = std::string("member ") + name + " " + what;
  }
  const nrbf::Value* Member(const char* name) {
    // After the first mismatch each later lookup stops here, so Read can ask for the members in a
    // row and look at `error` once.
    if (!error.empty()) return nullptr;
    const nrbf::Value* value = root_.Member(name);
    if (!value) Mismatch(name, "is missing");
    return value;
  }
  const nrbf::Object* Array(const char* name, nrbf::Object::Kind kind, const std::string& what) {
    const nrbf::Value* value = Member(name);
    if (!value) return nullptr;
    if (value->kind != nrbf::Value::Kind::Object || value->object->kind != kind) {
      // A null gets its own message, which tells an absent array from one of the wrong kind.
      Mismatch(name, value->kind == nrbf::Value::Kind::Null ? "is null" : "is not an array of " + what);
      return nullptr;
    }
    return value->object;
  }
  const nrbf::Object* PrimitiveArray(const char* name, PrimitiveType type, const char* what) {
    const nrbf::Object* array = Array(name, nrbf::Object::Kind::PrimitiveArray, what);
    // The kind alone does not settle it: an Int32 array is a primitive array too and passes Array,
    // but must not be read as floats.
    if (array && array->elementType != type) {
      Mismatch(name, std::string("is not an array of ") + what);
      return nullptr;
    }
    return array;
  }
  const nrbf::Object* ObjectArray(const char* name) {
    return Array(name, nrbf::Object::Kind::ObjectArray, "objects");
  }

  const nrbf::Object& root_;
};

// Writes the names with each run of absent ones folded into one null record. With nextId at 15,
// the list "a", absent, absent, "b" gives string 15, a run of two nulls, then string 16; nulls use
// up no id.
void WriteStrings(nrbf::Writer& out, const std::vector<std::optional<std::string>>& strings, int32_t& nextId) {
  out.ArraySingleString(kStringsId, static_cast<int32_t>(strings.size()));
  int32_t nulls = 0;
  for (const auto& text : strings) {
    if (!text) {
      ++nulls;
      continue;
    }
    // The pending run has to go out before the string, or the elements would change places.
    if (nulls > 0) out.Nulls(nulls);
    nulls = 0;
    out.ObjectString(nextId++, *text);
  }
  // A run at the end of the list has no string after it to flush it; without this the array would
  // hold fewer elements than its header declares.
  if (nulls > 0) out.Nulls(nulls);
}

// The .NET serializer writes structs inline with ids it never links to, negative by convention.
void WriteLinks(nrbf::Writer& out, const std::vector<serializationInfo>& links, int32_t& nextId) {
  out.BinaryArrayOfClass(kStructureId, static_cast<int32_t>(links.size()), "serializationInfo", kLibraryId);
  int32_t metadataId = 0;
  for (const auto& link : links) {
    // The current number is negated and then stepped on: with nextId at 17 the link gets -17 and
    // nextId becomes 18.
    int32_t id = -nextId++;
    // The first link spells out the class and its members, and later ones only name that link's
    // id. Zero can mean "none yet" because no link gets id 0. An empty list writes the array
    // header alone.
    if (metadataId == 0) {
      out.ClassWithMembersAndTypes(id, "serializationInfo", kLinkMembers, kLibraryId);
      metadataId = id;
    } else {
      out.ClassWithId(id, metadataId);
    }
    out.Int32(link.childIndex);
    out.Int32(link.parentIndex);
  }
}
}  // namespace

// `size` sets all eight per-object arrays, so a new record meets PerObjectLengthsMatch from the
// start; the other four lengths are independent.
MyLevelData::MyLevelData(int size, int allObjectSize, int generatorSize, int switcherSize, int StateChangerSize) {
  // Clamped before the cast, since a negative int turned into size_t would be a huge length.
  auto n = static_cast<size_t>(std::max(size, 0));
  arrayOfPositionsX.resize(n);
  arrayOfPositionsY.resize(n);
  arrayOfPositionsZ.resize(n);
  arrayOfLocalScaleX.resize(n);
  arrayOfBaseSortingOrder.resize(n);
  arrayOfSortingLayerName.resize(n);
  arrayOfIsAllowToDrag.resize(n);
  arrayOfActiveStatus.resize(n);
  arrayOfGeneratorObjectUsed.resize(static_cast<size_t>(std::max(generatorSize, 0)));
  arrayOfSwitcherObjectsUsed.resize(static_cast<size_t>(std::max(switcherSize, 0)));
  arrayOfStateChangerObjectsUsed.resize(static_cast<size_t>(std::max(StateChangerSize, 0)));
  arrayOfStructure.resize(static_cast<size_t>(std::max(allObjectSize, 0)));
}

std::vector<uint8_t> MyLevelData::Write() const {
  nrbf::Writer out;
  out.Header(kRootId);
  out.Library(kLibraryId, kLibraryName);
  out.ClassWithMembersAndTypes(kRootId, "MyLevelData", kMembers, kLibraryId);
  // Sends ids 3 to 14, one reference for each of the first twelve entries of kMembers; the arrays
  // that carry these ids follow after the record is complete.
  for (int32_t id = kFirstArrayId; id <= kStructureId; ++id) out.MemberReference(id);
  out.Single(CameraX);
  out.ArraySinglePrimitive(kFirstArrayId, arrayOfPositionsX);
  out.ArraySinglePrimitive(kFirstArrayId + 1, arrayOfPositionsY);
  out.ArraySinglePrimitive(kFirstArrayId + 2, arrayOfPositionsZ);
  out.ArraySinglePrimitive(kFirstArrayId + 3, arrayOfLocalScaleX);
  out.ArraySinglePrimitive(kFirstArrayId + 4, arrayOfBaseSortingOrder);
  int32_t nextId = kStructureId + 1;  // strings and links number on from the arrays, as .NET does
  // nextId is passed by reference and carried on to WriteLinks: with two names present, the
  // strings take 15 and 16 and the first link gets -17. Swapping the two calls would change the
  // ids.
  WriteStrings(out, arrayOfSortingLayerName, nextId);
  out.ArraySinglePrimitive(kFirstArrayId + 6, arrayOfIsAllowToDrag);
  out.ArraySinglePrimitive(kFirstArrayId + 7, arrayOfActiveStatus);
  out.ArraySinglePrimitive(kFirstArrayId + 8, arrayOfGeneratorObjectUsed);
  out.ArraySinglePrimitive(kFirstArrayId + 9, arrayOfSwitcherObjectsUsed);
  out.ArraySinglePrimitive(kFirstArrayId + 10, arrayOfStateChangerObjectsUsed);
  WriteLinks(out, arrayOfStructure, nextId);
  out.MessageEnd();
  return out.Take();
}

Result<MyLevelData> MyLevelData::Read(std::span<const uint8_t> bytes) {
  auto document = nrbf::Reader::Read(bytes);
  if (!document) return Error{document.error()};
  const nrbf::Object& root = document->Root();
  if (!root.IsClass("MyLevelData")) {
    // Names what was found instead, so that the error tells another class's record from a stream
    // whose root is no class at all.
    std::string held = root.kind == nrbf::Object::Kind::Class ? "a " + root.classInfo->name : "no class instance";
    return Error{"the file holds " + held + ", not a MyLevelData"};
  }
  MyLevelData data;
  Members members(root);
  members.Floats("arrayOfPositionsX", data.arrayOfPositionsX);
  members.Floats("arrayOfPositionsY", data.arrayOfPositionsY);
  members.Floats("arrayOfPositionsZ", data.arrayOfPositionsZ);
  members.Floats("arrayOfLocalScaleX", data.arrayOfLocalScaleX);
  members.Ints("arrayOfBaseSortingOrder", data.arrayOfBaseSortingOrder);
  members.Strings("arrayOfSortingLayerName", data.arrayOfSortingLayerName);
  members.Bools("arrayOfIsAllowToDrag", data.arrayOfIsAllowToDrag);
  members.Bools("arrayOfActiveStatus", data.arrayOfActiveStatus);
  members.Ints("arrayOfGeneratorObjectUsed", data.arrayOfGeneratorObjectUsed);
  members.Bools("arrayOfSwitcherObjectsUsed", data.arrayOfSwitcherObjectsUsed);
  members.Ints("arrayOfStateChangerObjectsUsed", data.arrayOfStateChangerObjectsUsed);
  members.Links("arrayOfStructure", data.arrayOfStructure);
  members.Single("CameraX", data.CameraX);
  // Checked before the lengths: after a mismatch the remaining arrays are still empty, and a
  // length error would hide the real cause. The half-filled record is dropped.
  if (!members.error.empty()) return Error{"save record: " + members.error};
  if (!data.PerObjectLengthsMatch()) return Error{"save record: the per-object arrays differ in length"};
  return data;
}

Result<> MyLevelData::WriteFile(const std::string& path) const {
  const std::vector<uint8_t> bytes = Write();
  // A scene left as it was loaded is not written again: the file holds it already, and a write
  // waits for two flushes to disk.
  if (auto held = AtomicFile::Read(path, bytes.size()); held && held.value() == bytes) return {};
  // Also reached when the old file cannot be read, as on the first save.
  return AtomicFile::Write(path, bytes);
}

Result<MyLevelData> MyLevelData::ReadFile(const std::string& path) {
  auto bytes = AtomicFile::Read(path);
  // A failed file read and a failed decode end up in the same Result, so the one log line below
  // serves both.
  Result<MyLevelData> data = bytes ? Read(bytes.value()) : Result<MyLevelData>(Error{bytes.error()});
  if (!data) Debug::Log("Cannot load " + path + ": " + data.error());
  return data;
}

bool MyLevelData::PerObjectLengthsMatch() const {
  // Comparing each array with the first is enough to make all eight equal. A record with no
  // objects passes with every length 0.
  size_t n = arrayOfPositionsX.size();
  return arrayOfPositionsY.size() == n && arrayOfPositionsZ.size() == n && arrayOfLocalScaleX.size() == n &&
         arrayOfBaseSortingOrder.size() == n && arrayOfSortingLayerName.size() == n &&
         arrayOfIsAllowToDrag.size() == n && arrayOfActiveStatus.size() == n;
}
