/*
 * Parses a .NET binary serialization stream into a Document of linked objects. Run reads the
 * records in stream order, with nested ones handled by recursion between ObjectRecord, the class
 * and array readers and ValueRecord, while references are kept as ids. After the end record, Link
 * turns those ids into pointers and Acyclic checks what the root reaches. Objects live in a deque,
 * so pointers to them hold as more are added. Reading methods return false at the first fault,
 * which ends the parse with `error` set.
 */
#include "platform/storage/nrbf/Reader.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "platform/storage/nrbf/ByteReader.h"

namespace nrbf {
namespace {

// One pass over the stream; the first fault stops it and is kept in `error`.
class Parser {
 public:
  explicit Parser(std::span<const uint8_t> bytes) : in_(bytes) {}

  bool Run();

  std::string error;
  std::deque<Object> objects;
  const Object* root = nullptr;

 private:
  // The position given is the start of the record begun last, so after a nested record it points
  // there and not at the enclosing one.
  bool Fail(const std::string& what) {
    error = "nrbf: " + what + " at byte " + std::to_string(recordStart_);
    return false;
  }
  bool Truncated() { return Fail("input ends inside a record"); }

  bool Byte(uint8_t& out) { return in_.Byte(out) || Truncated(); }
  bool Int32(int32_t& out) { return in_.Int32(out) || Truncated(); }
  bool Count(int32_t& out, const char* what);
  bool String(std::string& out);
  bool Primitive(PrimitiveType& out);

  bool Header();
  bool Library();
  bool ObjectRecord(RecordType type, int depth, Object*& out);
  bool ClassRecord(RecordType type, int depth, Object*& out);
  bool MemberTypes(ClassInfo& info);
  bool BinaryTypeByte(BinaryType& out);
  bool AdditionalInfo(MemberType& type);
  bool LibraryName(int32_t id, std::string& out);
  bool BinaryArray(int depth, Object*& out);
  bool PrimitiveElements(Object& array, int32_t length);
  bool Elements(Object& array, int32_t length, int depth);
  bool ValueRecord(int depth, Value& out, int32_t* nullRun);
  bool MemberValue(const MemberType& type, int depth, Value& out);
  bool PrimitiveValue(PrimitiveType type, Value& out);

  Object& NewObject(Object::Kind kind);
  bool Register(int32_t id, Object& object);
  bool Link();
  bool Acyclic();

  ByteReader in_;
  size_t recordStart_ = 0;
  int32_t rootId_ = 0;
  // Shared by the object arrays of the whole stream. A run of nulls lets a few bytes ask for a
  // great many values, so the input's size alone does not bound the memory used.
  size_t elementBudget_ = Reader::kMaxObjectArrayElements;
  std::unordered_map<int32_t, Object*> byId_;  // positive ids only: only those may be linked to
  // Keyed by the id of the record that described the class; unlike byId_, it also takes ids that
  // are not positive.
  std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> metadata_;
  std::unordered_map<int32_t, std::string> libraries_;
};

// Refuses negative counts here because callers cast the result to size_t, where -1 would become a
// huge number.
bool Parser::Count(int32_t& out, const char* what) {
  if (!Int32(out)) return false;
  if (out < 0) return Fail(std::string("negative ") + what + " " + std::to_string(out));
  return true;
}

bool Parser::String(std::string& out) {
  bool badLength = false;
  if (in_.LengthPrefixedString(out, badLength)) return true;
  return badLength ? Fail("string length is not a 31-bit number") : Truncated();
}

// PrimitiveSize gives 0 for a type it does not support, so a type accepted here has a known,
// non-zero size for the element and value readers.
bool Parser::Primitive(PrimitiveType& out) {
  uint8_t b = 0;
  if (!Byte(b)) return false;
  out = static_cast<PrimitiveType>(b);
  if (PrimitiveSize(out) == 0) return Fail("unsupported primitive type " + std::to_string(b));
  return true;
}

Object& Parser::NewObject(Object::Kind kind) {
  Object& object = objects.emplace_back();
  object.kind = kind;
  // The index is the object's place in `objects`; Acyclic uses it to look up the object's state.
  object.index = objects.size() - 1;
  return object;
}

bool Parser::Register(int32_t id, Object& object) {
  // Ids that are not positive are never linked to (.NET gives nested structs such ids, and
  // may repeat them).
  if (id <= 0) return true;
  if (!byId_.emplace(id, &object).second) return Fail("object id " + std::to_string(id) + " is defined twice");
  return true;
}

// Reads top-level records until the end record; bytes after that one are not looked at.
bool Parser::Run() {
  if (!Header()) return false;
  while (true) {
    recordStart_ = in_.Offset();
    uint8_t b = 0;
    if (!Byte(b)) return false;
    auto type = static_cast<RecordType>(b);
    if (type == RecordType::MessageEnd) break;
    if (type == RecordType::BinaryLibrary) {
      if (!Library()) return false;
      continue;
    }
    Object* object = nullptr;
    if (!ObjectRecord(type, 0, object)) return false;
  }
  // The header names the root before it is defined, so the lookup waits for the last record. A
  // root id that is not positive is not found, since Register does not enter such ids.
  auto it = byId_.find(rootId_);
  if (it == byId_.end()) return Fail("the root object " + std::to_string(rootId_) + " is missing");
  root = it->second;
  // Link must run first: Acyclic follows only values of kind Object, so a reference still held as
  // an id would hide a cycle.
  return Link() && Acyclic();
}

bool Parser::Header() {
  uint8_t b = 0;
  if (!Byte(b)) return false;
  if (b != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return Fail("not a serialization header");
  int32_t headerId = 0, major = 0, minor = 0;
  // The header id is read just to get past it; its value is not checked.
  if (!Int32(rootId_) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
  if (major != 1 || minor != 0)
    return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
  return true;
}

bool Parser::Library() {
  int32_t id = 0;
  std::string name;
  if (!Int32(id) || !String(name)) return false;
  if (!libraries_.emplace(id, std::move(name)).second)
    return Fail("library id " + std::to_string(id) + " is defined twice");
  return true;
}

// Works only for libraries already read, so a library record has to come before the class that
// names it.
bool Parser::LibraryName(int32_t id, std::string& out) {
  auto it = libraries_.find(id);
  if (it == libraries_.end()) return Fail("unknown library id " + std::to_string(id));
  out = it->second;
  return true;
}

// Expects the type byte to be consumed already. `depth` is 0 for top-level records and grows by
// one with each nested object in ValueRecord, which bounds the recursion and so the use of the
// call stack.
bool Parser::ObjectRecord(RecordType type, int depth, Object*& out) {
  if (depth > Reader::kMaxDepth) return Fail("records nested too deeply");
  switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: return ClassRecord(type, depth, out);
    case RecordType::BinaryObjectString: {
      int32_t id = 0;
      if (!Int32(id)) return false;
      Object& object = NewObject(Object::Kind::String);
      out = &object;
      return String(object.text) && Register(id, object);
    }
    case RecordType::BinaryArray: return BinaryArray(depth, out);
    case RecordType::ArraySinglePrimitive: {
      int32_t id = 0, length = 0;
      PrimitiveType element{};
      if (!Int32(id) || !Count(length, "array length") || !Primitive(element)) return false;
      Object& array = NewObject(Object::Kind::PrimitiveArray);
      out = &array;
      array.elementType = element;
      return Register(id, array) && PrimitiveElements(array, length);
    }
    case RecordType::ArraySingleObject:
    // String arrays are read just like object arrays; their elements are not checked to be
    // strings.
    case RecordType::ArraySingleString: {
      int32_t id = 0, length = 0;
      if (!Int32(id) || !Count(length, "array length")) return false;
      Object& array = NewObject(Object::Kind::ObjectArray);
      out = &array;
      return Register(id, array) && Elements(array, length, depth);
    }
    default: return Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
  }
}

// Gets a class description, either read here or shared with an earlier record, then creates the
// object and reads one value per member in the order of the description.
bool Parser::ClassRecord(RecordType type, int depth, Object*& out) {
  int32_t id = 0;
  if (!Int32(id)) return false;
  std::shared_ptr<const ClassInfo> info;
  // This record carries no names or types, just the id of an earlier record that had them. It adds
  // no metadata under its own id.
  if (type == RecordType::ClassWithId) {
    int32_t metadataId = 0;
    if (!Int32(metadataId)) return false;
    auto it = metadata_.find(metadataId);
    if (it == metadata_.end()) return Fail("class record refers to unknown metadata " + std::to_string(metadataId));
    info = it->second;
  } else {
    auto fresh = std::make_shared<ClassInfo>();
    int32_t count = 0;
    if (!String(fresh->name) || !Count(count, "member count")) return false;
    // Each member name takes at least one byte, so the input bounds the count.
    if (static_cast<size_t>(count) > in_.Remaining()) return Truncated();
    fresh->memberNames.resize(static_cast<size_t>(count));
    for (auto& name : fresh->memberNames)
      if (!String(name)) return false;
    // Untyped records get one entry per name as well, because the number of values read below is
    // taken from memberTypes.
    fresh->memberTypes.resize(fresh->memberNames.size());
    bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
    if (typed && !MemberTypes(*fresh)) return false;
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
      int32_t library = 0;
      if (!Int32(library) || !LibraryName(library, fresh->library)) return false;
    }
    // The description is stored before the member values are read, so a nested record can already
    // refer to it, as when a list node holds the next node of the same class.
    info = fresh;
    // The last record to use an id defines its metadata, as in the .NET reader.
    metadata_[id] = info;
  }
  Object& object = NewObject(Object::Kind::Class);
  out = &object;
  object.classInfo = info;
  if (!Register(id, object)) return false;
  object.values.resize(info->memberTypes.size());
  // Nested reads add to `objects` meanwhile; the deque keeps `object` in place, so the reference
  // stays good.
  for (size_t i = 0; i < object.values.size(); ++i)
    if (!MemberValue(info->memberTypes[i], depth, object.values[i])) return false;
  return true;
}

// Two passes, because the stream holds the kinds of all members before their details: for a
// Primitive and a Class member come both kind bytes, then the primitive type, then the class name
// and library id.
bool Parser::MemberTypes(ClassInfo& info) {
  for (auto& type : info.memberTypes)
    if (!BinaryTypeByte(type.binary)) return false;
  for (auto& type : info.memberTypes)
    if (!AdditionalInfo(type)) return false;
  return true;
}

bool Parser::BinaryTypeByte(BinaryType& out) {
  uint8_t b = 0;
  if (!Byte(b)) return false;
  // The check relies on PrimitiveArray being the highest value of the enum.
  if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown member type " + std::to_string(b));
  out = static_cast<BinaryType>(b);
  return true;
}

bool Parser::AdditionalInfo(MemberType& type) {
  switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return Primitive(type.primitive);
    case BinaryType::SystemClass: return String(type.className);
    case BinaryType::Class: {
      int32_t library = 0;
      return String(type.className) && Int32(library) && LibraryName(library, type.library);
    }
    // The other kinds have no further bytes in the stream.
    default: return true;
  }
}

bool Parser::BinaryArray(int depth, Object*& out) {
  int32_t id = 0, rank = 0, length = 0;
  uint8_t shape = 0;
  if (!Int32(id) || !Byte(shape) || !Int32(rank)) return false;
  // The elements of a jagged array are arrays with records of their own, so it can be read like a
  // plain one-dimensional array.
  if (shape != static_cast<uint8_t>(BinaryArrayType::Single) && shape != static_cast<uint8_t>(BinaryArrayType::Jagged))
    return Fail("unsupported array shape " + std::to_string(shape));
  // Just one length is read below, which fits rank 1 alone.
  if (rank != 1) return Fail("unsupported array rank " + std::to_string(rank));
  MemberType element;
  if (!Count(length, "array length") || !BinaryTypeByte(element.binary) || !AdditionalInfo(element)) return false;
  // The element type decides only between packed bytes and records; a class name or library is
  // read to get past it and then dropped.
  if (element.binary == BinaryType::Primitive) {
    Object& array = NewObject(Object::Kind::PrimitiveArray);
    out = &array;
    array.elementType = element.primitive;
    return Register(id, array) && PrimitiveElements(array, length);
  }
  Object& array = NewObject(Object::Kind::ObjectArray);
  out = &array;
  return Register(id, array) && Elements(array, length, depth);
}

bool Parser::PrimitiveElements(Object& array, int32_t length) {
  size_t size = static_cast<size_t>(length) * PrimitiveSize(array.elementType);
  // Checked before the copy, so a false length cannot cause a large allocation: three elements of
  // 4 bytes need 12 bytes left in the input.
  if (size > in_.Remaining()) return Fail("array of " + std::to_string(length) + " elements is longer than the input");
  const uint8_t* p = nullptr;
  // Cannot fail after the check above, so the result is not tested.
  in_.Take(size, p);
  array.bytes.assign(p, p + size);
  return true;
}

bool Parser::Elements(Object& array, int32_t length, int depth) {
  size_t count = static_cast<size_t>(length);
  if (count > elementBudget_) return Fail("array of " + std::to_string(length) + " elements exceeds the limit");
  // Charged before the elements are read, so arrays nested in this one draw on what is left.
  elementBudget_ -= count;
  // Every element but a run of nulls takes at least one byte, so reserve no more than the input.
  array.values.reserve(std::min(count, in_.Remaining()));
  while (array.values.size() < count) {
    // Stays 0 unless ValueRecord meets a run of nulls, whose count is at least 1.
    int32_t run = 0;
    Value value;
    if (!ValueRecord(depth, value, &run)) return false;
    if (run == 0) {
      array.values.push_back(value);
      continue;
    }
    // In an array of 5 with two values read, a run of 3 fills it exactly and a run of 4 is
    // refused.
    if (static_cast<size_t>(run) > count - array.values.size()) return Fail("run of nulls longer than its array");
    // The added values are default ones, the same as a single null record gives.
    array.values.resize(array.values.size() + static_cast<size_t>(run));
  }
  return true;
}

// A primitive member is stored as bare bytes without a record type. Other members are records, and
// the null pointer passed on refuses runs of nulls, which would spread over several members.
bool Parser::MemberValue(const MemberType& type, int depth, Value& out) {
  if (type.binary == BinaryType::Primitive) return PrimitiveValue(type.primitive, out);
  return ValueRecord(depth, out, nullptr);
}

bool Parser::PrimitiveValue(PrimitiveType type, Value& out) {
  const uint8_t* p = nullptr;
  size_t size = PrimitiveSize(type);
  if (!in_.Take(size, p)) return Truncated();
  out.kind = Value::Kind::Primitive;
  out.type = type;
  // Cleared first because a short type fills just the low bytes on a little-endian machine. Signs
  // are not extended: a two-byte -1 gives 0xFFFF.
  out.bits = 0;
  std::memcpy(&out.bits, p, size);
  return true;
}

// Reads one value in the form of a record, passing over library records on the way. `nullRun` is
// null where a run of nulls is not allowed.
bool Parser::ValueRecord(int depth, Value& out, int32_t* nullRun) {
  while (true) {
    recordStart_ = in_.Offset();
    uint8_t b = 0;
    if (!Byte(b)) return false;
    auto type = static_cast<RecordType>(b);
    switch (type) {
      case RecordType::BinaryLibrary:
        // .NET writes a library just before the first record that needs it, nested or not.
        if (!Library()) return false;
        continue;
      case RecordType::ObjectNull: out = Value{}; return true;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        if (!nullRun) return Fail("run of nulls outside an array");
        int32_t count = 0;
        if (type == RecordType::ObjectNullMultiple256) {
          uint8_t small = 0;
          if (!Byte(small)) return false;
          count = small;
        } else if (!Int32(count)) {
          return false;
        }
        if (count < 1) return Fail("run of " + std::to_string(count) + " nulls");
        *nullRun = count;
        return true;
      }
      case RecordType::MemberReference: {
        int32_t id = 0;
        if (!Int32(id)) return false;
        out = Value{};
        out.kind = Value::Kind::Reference;
        // The target may come later in the stream, so the id waits here for Link. The unsigned
        // cast keeps the upper bits clear: -1 is held as 0xFFFFFFFF, and Link's casts turn it back
        // into -1.
        out.bits = static_cast<uint32_t>(id);
        return true;
      }
      case RecordType::MemberPrimitiveTyped: {
        PrimitiveType primitive{};
        return Primitive(primitive) && PrimitiveValue(primitive, out);
      }
      // Whatever is left must be an object record; ObjectRecord refuses other types, such as an
      // end record in the place of a value.
      default: {
        Object* object = nullptr;
        if (!ObjectRecord(type, depth + 1, object)) return false;
        out = Value{};
        out.kind = Value::Kind::Object;
        out.object = object;
        return true;
      }
    }
  }
}

// Runs over all objects, whether the root reaches them or not, so one dangling reference anywhere
// fails the read.
bool Parser::Link() {
  for (auto& object : objects) {
    for (auto& value : object.values) {
      if (value.kind != Value::Kind::Reference) continue;
      auto id = static_cast<int32_t>(static_cast<uint32_t>(value.bits));
      auto it = byId_.find(id);
      if (it == byId_.end()) {
        // Set without Fail, since the last record's position would say nothing about where this
        // reference stands.
        error = "nrbf: reference to a missing object " + std::to_string(id);
        return false;
      }
      value.kind = Value::Kind::Object;
      value.bits = 0;
      value.object = it->second;
    }
  }
  return true;
}

// Depth-first walk from the root with an explicit stack, so a long chain cannot exhaust the
// call stack; meeting an object that is still open on the path means a cycle.
bool Parser::Acyclic() {
  // Open objects are on the current path, Done ones are fully walked. An object shared by two
  // parents is Done at the second meeting and is skipped, not taken for a cycle.
  enum : uint8_t { Unseen, Open, Done };
  std::vector<uint8_t> state(objects.size(), Unseen);
  struct Frame {
    const Object* object;
    size_t next;
  };
  std::vector<Frame> stack{{root, 0}};
  state[root->index] = Open;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.object->values.size()) {
      state[top.object->index] = Done;
      stack.pop_back();
      continue;
    }
    // `next` moves on before anything is pushed, because push_back may reallocate the stack and
    // leave `top` dangling.
    const Value& value = top.object->values[top.next++];
    if (value.kind != Value::Kind::Object) continue;
    uint8_t& seen = state[value.object->index];
    // With A holding B and B holding A, A is still Open when B's value is met.
    if (seen == Open) {
      error = "nrbf: the objects refer to each other in a cycle";
      return false;
    }
    if (seen == Unseen) {
      seen = Open;
      stack.push_back({value.object, 0});
    }
  }
  return true;
}

}  // namespace

Result<Document> Reader::Read(std::span<const uint8_t> bytes) {
  // Running out of memory during the parse is returned as an ordinary error, like a malformed
  // stream.
  try {
    Parser parser(bytes);
    if (!parser.Run()) return Error{parser.error};
    const Object* root = parser.root;
    // Moving the deque leaves its elements at their addresses, so `root` and the links between
    // objects stay good.
    return Document(std::move(parser.objects), root);
  } catch (const std::bad_alloc&) {
    return Error{"nrbf: out of memory while reading"};
  }
}

}  // namespace nrbf
