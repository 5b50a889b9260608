/*
 * Feeds byte streams to nrbf::Reader and checks either the object graph it returns or the text of
 * its error. The streams are put together record by record with nrbf::Writer, apart from a few raw
 * byte lists. The order of calls is the layout of the stream: the records for an array's elements
 * or a class's members must directly follow the record that announces them. Well-formed results
 * are walked from Root through values, Target and Member; malformed ones come from a table with
 * one expected message fragment each.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/storage/nrbf/Reader.h"
#include "platform/storage/nrbf/Writer.h"

using nrbf::BinaryType;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using nrbf::Value;

namespace {
// A stream: header, the records `body` writes, message end.
std::vector<uint8_t> Stream(const std::function<void(nrbf::Writer&)>& body, int32_t rootId = 1) {
  nrbf::Writer w;
  // The header names the root object. With the default, the body has to define an object with id
  // 1, or the read fails with a missing root.
  w.Header(rootId);
  body(w);
  w.MessageEnd();
  return w.Take();
}

// Writes the type byte alone; the caller must add the record's fields in their proper order.
void Record(nrbf::Writer& w, RecordType type) { w.Byte(static_cast<uint8_t>(type)); }

// ArraySingleObject with `length` elements; the element records follow.
void ObjectArray(nrbf::Writer& w, int32_t id, int32_t length) {
  // The length is written as given and not tied to what follows, which lets the malformed cases
  // announce more elements than they supply.
  Record(w, RecordType::ArraySingleObject);
  w.Int32(id);
  w.Int32(length);
}

// A class with one member of type Object, whose record follows.
void Box(nrbf::Writer& w, int32_t id) {
  const nrbf::Writer::Member member[] = {{"inner", BinaryType::Object}};
  // The last argument is the library id. Library(2, ...) must have been written earlier in the
  // stream, or the reader reports unknown library id 2.
  w.ClassWithMembersAndTypes(id, "Box", member, 2);
}

const Object& Target(const Value& value) {
  // EXPECT rather than ASSERT, because the ASSERT macros can only be used in functions returning
  // void.
  EXPECT_EQ(value.kind, Value::Kind::Object);
  return *value.object;
}
}  // namespace

TEST(NrbfReader, ReadsTheRecordsOtherWritersUse) {
  auto bytes = Stream([](nrbf::Writer& w) {
    // Six element records fill the seven places, since Nulls(2) takes two: string, back reference,
    // forward reference, two nulls, Int32, class. The library record inside the array takes no
    // place of its own.
    ObjectArray(w, 1, 7);
    w.ObjectString(2, "shared");
    w.MemberReference(2);  // to the string written just before
    w.MemberReference(3);  // to an array written later
    w.Nulls(2);
    Record(w, RecordType::MemberPrimitiveTyped);
    w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    w.Int32(-7);
    // A library written just before the nested class record that needs it.
    w.Library(5, "Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    Record(w, RecordType::ClassWithMembers);  // members without types: each is a record
    // The fields are object id, class name, member count, member names and library id. The 5 at
    // the end points to the library written just above.
    w.Int32(4);
    w.LengthPrefixedString("Untyped");
    w.Int32(1);
    w.LengthPrefixedString("value");
    w.Int32(5);
    // The class record gave no member types, so the value has to carry its own type byte.
    Record(w, RecordType::MemberPrimitiveTyped);
    w.Byte(static_cast<uint8_t>(PrimitiveType::Boolean));
    w.Byte(1);
    // A system class with typed members.
    const nrbf::Writer::Member ticks[] = {{"ticks", BinaryType::Primitive, PrimitiveType::Int64}};
    Record(w, RecordType::SystemClassWithMembersAndTypes);
    // The array is full by now, so this object and the next stand at the top level. A system class
    // has no library id: its member types are followed directly by the values.
    w.Int32(6);
    w.LengthPrefixedString("System.TimeSpanBox");
    w.Int32(1);
    w.LengthPrefixedString(ticks[0].name);
    w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
    w.Byte(static_cast<uint8_t>(PrimitiveType::Int64));
    // The Int64 value 5 as two halves, the low one first.
    w.Int32(5);
    w.Int32(0);
    // A rank-1 binary array of a primitive type.
    Record(w, RecordType::BinaryArray);
    // This is the object the forward reference asked for. After the id come shape 0 (a single
    // array), rank 1, length 2 and the element type, then the two elements.
    w.Int32(3);
    w.Byte(0);
    w.Int32(1);
    w.Int32(2);
    w.Byte(static_cast<uint8_t>(BinaryType::Primitive));
    w.Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    w.Int32(10);
    w.Int32(20);
  });
  bytes.insert(bytes.end(), {0xDE, 0xAD});  // after the message end: ignored

  auto read = nrbf::Reader::Read(bytes);
  ASSERT_TRUE(read) << read.error();
  const Object& root = read->Root();
  ASSERT_EQ(root.kind, Object::Kind::ObjectArray);
  ASSERT_EQ(root.values.size(), 7u);
  EXPECT_EQ(Target(root.values[0]).text, "shared");
  // The same pointer, not just equal text: a reference leads to the one shared object.
  EXPECT_EQ(root.values[1].object, root.values[0].object);
  const Object& ints = Target(root.values[2]);
  EXPECT_EQ(ints.elementType, PrimitiveType::Int32);
  EXPECT_EQ(ints.PrimitiveElements<int32_t>(), (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(root.values[3].kind, Value::Kind::Null);
  EXPECT_EQ(root.values[4].kind, Value::Kind::Null);
  EXPECT_TRUE(root.values[5].IsPrimitive(PrimitiveType::Int32));
  EXPECT_EQ(root.values[5].AsInt32(), -7);
  const Object& untyped = Target(root.values[6]);
  ASSERT_TRUE(untyped.IsClass("Untyped"));
  EXPECT_EQ(untyped.classInfo->library, "Other, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  ASSERT_NE(untyped.Member("value"), nullptr);
  EXPECT_TRUE(untyped.Member("value")->AsBoolean());
}

TEST(NrbfReader, StructIdsMayRepeatWhenNegative) {
  // .NET gives inline structs ids it never links to, and may give several the same one.
  auto bytes = Stream([](nrbf::Writer& w) {
    w.Library(2, "Lib");
    ObjectArray(w, 1, 3);
    const nrbf::Writer::Member x[] = {{"x", BinaryType::Primitive, PrimitiveType::Int32}};
    // The first record carries the class name and member layout. The two after it give only an
    // object id and the id of the record whose layout they reuse, here -4 for both.
    w.ClassWithMembersAndTypes(-4, "Point", x, 2);
    w.Int32(1);
    w.ClassWithId(-4, -4);
    w.Int32(2);
    w.ClassWithId(-4, -4);
    w.Int32(3);
  });
  auto read = nrbf::Reader::Read(bytes);
  ASSERT_TRUE(read) << read.error();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Target(read->Root().values[i]).Member("x")->AsInt32(), i + 1);
}

TEST(NrbfReader, IllFormedUtf8BecomesReplacementCharacters) {
  // The literal is split because b and c are hex digits and would be taken into the escapes before
  // them. FF gives one replacement character and the cut-off pair E2 82 gives one; ED A0 80
  // encodes a surrogate, so each of its three bytes gives its own.
  auto bytes = Stream([](nrbf::Writer& w) { w.ObjectString(1, "a\xFF" "b\xE2\x82" "c\xED\xA0\x80"); });
  auto read = nrbf::Reader::Read(bytes);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->Root().text, "a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD");
}

namespace {
struct MalformedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* error;  // a fragment of the expected message
};

// Takes ints so that rows can list plain numbers without a cast for each byte.
std::vector<uint8_t> Raw(std::initializer_list<int> bytes) {
  std::vector<uint8_t> out;
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
  return out;
}

std::vector<MalformedCase> MalformedCases() {
  using W = nrbf::Writer;
  // Written by hand because Writer::Header takes only the root id, and this case needs another
  // version number. The fields are root id, header id, major and minor version.
  auto header = [](W& w, int32_t major, int32_t minor) {
    Record(w, RecordType::SerializedStreamHeader);
    w.Int32(1);
    w.Int32(-1);
    w.Int32(major);
    w.Int32(minor);
  };
  // Like Stream, but without the message end, so the reader runs out of input while it still
  // expects a record.
  auto unended = [](const std::function<void(W&)>& body) {
    W w;
    w.Header(1);
    body(w);
    return w.Take();
  };
  // Each box holds the next and the innermost holds null. Ids count up from 1, so the outermost
  // box is the root.
  auto nested = [](int depth) {
    return Stream([depth](W& w) {
      w.Library(2, "Lib");
      for (int i = 0; i < depth; ++i) Box(w, i + 1);
      Record(w, RecordType::ObjectNull);
    });
  };
  // Some errors arise one step after the false claim. An array announcing 1000 elements meets the
  // message end, type 11, where an element should be. String lengths use 7 bits a byte, low bits
  // first: FF FF FF FF 0F is 4294967295, too big for 31 bits, while FF FF FF 7F is 268435455, a
  // legal length that the input cannot supply. Nulls(1) writes type 10, which is refused at the
  // top level. A negative id may be defined but not referred to.
  return {
      {"Empty", {}, "input ends"},
      {"NotAHeader", Raw({5, 1, 0, 0, 0}), "not a serialization header"},
      {"TruncatedHeader", Raw({0, 1, 0, 0}), "input ends"},
      {"OtherVersion", [&] { W w; header(w, 2, 0); w.MessageEnd(); return w.Take(); }(), "version 2.0"},
      {"NoMessageEnd", unended([](W& w) { w.ObjectString(1, "x"); }), "input ends"},
      {"UnknownRecord", Stream([](W& w) { w.Byte(99); }), "unexpected record type 99"},
      {"MethodCallRecord", Stream([](W& w) { w.Byte(21); }), "unexpected record type 21"},
      {"NullAtTopLevel", Stream([](W& w) { w.Nulls(1); }), "unexpected record type 10"},
      {"MissingRoot", Stream([](W& w) { w.ObjectString(4, "x"); }), "root object 1 is missing"},
      {"PrimitiveArrayOfTwoBillion",
       Stream([](W& w) { Record(w, RecordType::ArraySinglePrimitive); w.Int32(1); w.Int32(2000000000); w.Byte(8); }),
       "longer than the input"},
      {"ObjectArrayOfTwoBillion", Stream([](W& w) { ObjectArray(w, 1, 2000000000); }), "exceeds the limit"},
      {"ObjectArrayLongerThanInput", Stream([](W& w) { ObjectArray(w, 1, 1000); }), "unexpected record type 11"},
      {"NegativeArrayLength", Stream([](W& w) { ObjectArray(w, 1, -1); }), "negative array length"},
      {"NullRunOfTwoBillion",
       Stream([](W& w) { ObjectArray(w, 1, 1000000); w.Nulls(2000000000); }), "longer than its array"},
      {"NullRunPastTheArray", Stream([](W& w) { ObjectArray(w, 1, 3); w.Nulls(2); w.Nulls(2); }),
       "longer than its array"},
      {"EmptyNullRun", Stream([](W& w) { ObjectArray(w, 1, 3); Record(w, RecordType::ObjectNullMultiple); w.Int32(0); }),
       "run of 0 nulls"},
      {"NullRunAsAMember", Stream([](W& w) { w.Library(2, "Lib"); Box(w, 1); w.Nulls(3); }), "outside an array"},
      {"StringLengthOverflow", Stream([](W& w) { Record(w, RecordType::BinaryObjectString); w.Int32(1); for (int b : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) w.Byte(static_cast<uint8_t>(b)); }),
       "31-bit"},
      {"StringLongerThanInput",
       Stream([](W& w) { Record(w, RecordType::BinaryObjectString); w.Int32(1); for (int b : {0xFF, 0xFF, 0xFF, 0x7F}) w.Byte(static_cast<uint8_t>(b)); }),
       "input ends"},
      {"MemberCountLargerThanInput",
       Stream([](W& w) { w.Library(2, "Lib"); Record(w, RecordType::ClassWithMembersAndTypes); w.Int32(1); w.LengthPrefixedString("C"); w.Int32(1 << 30); }),
       "input ends"},
      {"UnknownMemberType",
       Stream([](W& w) { w.Library(2, "Lib"); Record(w, RecordType::ClassWithMembersAndTypes); w.Int32(1); w.LengthPrefixedString("C"); w.Int32(1); w.LengthPrefixedString("m"); w.Byte(9); }),
       "unknown member type 9"},
      {"UnsupportedPrimitive",
       Stream([](W& w) { Record(w, RecordType::ArraySinglePrimitive); w.Int32(1); w.Int32(1); w.Byte(static_cast<uint8_t>(PrimitiveType::Decimal)); }),
       "unsupported primitive type 5"},
      {"UnknownLibrary", Stream([](W& w) { Box(w, 1); w.Nulls(1); }), "unknown library id 2"},
      {"LibraryDefinedTwice", Stream([](W& w) { w.Library(2, "A"); w.Library(2, "B"); }), "library id 2 is defined twice"},
      {"ObjectIdDefinedTwice", Stream([](W& w) { w.ObjectString(1, "a"); w.ObjectString(1, "b"); }),
       "object id 1 is defined twice"},
      {"UnknownMetadata", Stream([](W& w) { w.ClassWithId(1, 9); }), "unknown metadata 9"},
      {"ReferenceToNothing", Stream([](W& w) { ObjectArray(w, 1, 1); w.MemberReference(42); }), "missing object 42"},
      {"ReferenceToANegativeId",
       Stream([](W& w) { ObjectArray(w, 1, 2); w.ObjectString(-3, "x"); w.MemberReference(-3); }), "missing object -3"},
      {"SelfReference", Stream([](W& w) { w.Library(2, "Lib"); Box(w, 1); w.MemberReference(1); }), "cycle"},
      {"CycleThroughTwoArrays",
       Stream([](W& w) { ObjectArray(w, 1, 1); w.MemberReference(2); ObjectArray(w, 2, 1); w.MemberReference(1); }),
       "cycle"},
      {"ArrayOfRankTwo",
       Stream([](W& w) { Record(w, RecordType::BinaryArray); w.Int32(1); w.Byte(2); w.Int32(2); }), "unsupported array shape 2"},
      {"SingleArrayOfRankTwo",
       Stream([](W& w) { Record(w, RecordType::BinaryArray); w.Int32(1); w.Byte(0); w.Int32(2); }), "unsupported array rank 2"},
      {"ArrayWithLowerBounds",
       Stream([](W& w) { Record(w, RecordType::BinaryArray); w.Int32(1); w.Byte(3); w.Int32(1); }), "unsupported array shape 3"},
      {"NestedTooDeeply", nested(nrbf::Reader::kMaxDepth + 2), "nested too deeply"},
  };
}

// GoogleTest finds this through the argument's namespace and prints the case name on failure
// instead of the raw bytes. It must stay in the same namespace as MalformedCase.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedStream : public testing::TestWithParam<MalformedCase> {};
}  // namespace

TEST_P(MalformedStream, GivesAnErrorNamingTheFault) {
  auto read = nrbf::Reader::Read(GetParam().bytes);
  // Stops the test if the read succeeded, since there is no error text to look at then.
  ASSERT_FALSE(read);
  EXPECT_NE(read.error().find(GetParam().error), std::string::npos) << read.error();
}

// The case names become test names as they are, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(NrbfReader, MalformedStream, testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfReader, NestingUpToTheLimitIsRead) {
  auto bytes = Stream([](nrbf::Writer& w) {
    w.Library(2, "Lib");
    // Exactly kMaxDepth boxes must still be read; the NestedTooDeeply case above uses two more and
    // must fail.
    for (int i = 0; i < nrbf::Reader::kMaxDepth; ++i) Box(w, i + 1);
    Record(w, RecordType::ObjectNull);
  });
  EXPECT_TRUE(nrbf::Reader::Read(bytes));
}
