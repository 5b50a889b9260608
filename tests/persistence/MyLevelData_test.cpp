/*
 * Tests the save record's writer and reader without another program. One test compares the
 * writer's output with bytes composed by hand, and others read back sample records, truncated
 * streams and streams with one deliberate departure from the expected layout. Those last streams
 * come from Encode, which turns a list of member descriptions into a complete stream, so a case is
 * made by changing one entry of the standard list. The closing tests cover files: the log line for
 * a bad one, and leaving a file alone when it already holds the record.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "persistence/MyLevelData.h"
#include "persistence/SaveRecordCases.h"
#include "platform/core/Debug.h"
#include "platform/storage/nrbf/Writer.h"
#include "support/TempDir.h"

using nrbf::BinaryType;
using nrbf::PrimitiveType;

namespace {
// Little-endian bytes written out by hand, independent of the writer under test.
struct Bytes {
  std::vector<uint8_t> v;
  Bytes& U8(std::initializer_list<int> bytes) {
    for (int b : bytes) v.push_back(static_cast<uint8_t>(b));
    return *this;
  }
  Bytes& I32(int32_t x) {
    // The cast to unsigned makes the shifts well defined for negative values, and the lowest byte
    // goes first: -2 becomes FE FF FF FF.
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(static_cast<uint32_t>(x) >> (8 * i)));
    return *this;
  }
  Bytes& F32(float f) {
    uint32_t bits;
    // Copies the bit pattern instead of converting the number: 1.5f is 0x3FC00000, so the bytes
    // are 00 00 C0 3F.
    std::memcpy(&bits, &f, 4);
    return I32(static_cast<int32_t>(bits));
  }
  Bytes& Str(const std::string& s) {  // short strings: one length byte
    // One length byte is enough up to 127 bytes. From 128 on, the format's length prefix continues
    // into further bytes, which this helper does not produce.
    U8({static_cast<int>(s.size())});
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
};
}  // namespace

TEST(MyLevelData, ConstructorCreatesEveryArrayAtItsLength) {
  // The lengths all differ, so two constructor arguments in the wrong order would show up. The
  // first sizes the per-object arrays, the second the structure, and the rest the generator,
  // switcher and state changer arrays.
  MyLevelData data(3, 5, 1, 2, 4);
  EXPECT_EQ(data.arrayOfPositionsX, std::vector<float>(3, 0.0f));
  EXPECT_EQ(data.arrayOfLocalScaleX.size(), 3u);
  EXPECT_EQ(data.arrayOfBaseSortingOrder, std::vector<int32_t>(3, 0));
  EXPECT_EQ(data.arrayOfSortingLayerName, std::vector<std::optional<std::string>>(3));
  EXPECT_EQ(data.arrayOfActiveStatus, std::vector<bool>(3, false));
  EXPECT_EQ(data.arrayOfStructure, std::vector<serializationInfo>(5));
  EXPECT_EQ(data.arrayOfGeneratorObjectUsed.size(), 1u);
  EXPECT_EQ(data.arrayOfSwitcherObjectsUsed.size(), 2u);
  EXPECT_EQ(data.arrayOfStateChangerObjectsUsed.size(), 4u);
  EXPECT_EQ(data.CameraX, 0.0f);
  // Negative lengths are taken as zero.
  EXPECT_TRUE(MyLevelData(-1, -1, -1, -1, -1) == MyLevelData(0, 0, 0, 0, 0));
}

TEST(MyLevelData, WritesTheRecordsInFileOrder) {
  MyLevelData data(2, 2, 1, 1, 1);
  data.arrayOfPositionsX = {1.5f, -2.0f};
  data.arrayOfPositionsY = {0.25f, 3.0f};
  data.arrayOfPositionsZ = {0.0f, -1.0f};
  data.arrayOfLocalScaleX = {1.0f, 0.5f};
  data.arrayOfBaseSortingOrder = {3, -1};
  // One present and one absent name make the string array contain both a string record and a null
  // record.
  data.arrayOfSortingLayerName = {"Default", std::nullopt};
  data.arrayOfIsAllowToDrag = {true, false};
  data.arrayOfActiveStatus = {false, true};
  data.arrayOfGeneratorObjectUsed = {4};
  data.arrayOfSwitcherObjectsUsed = {true};
  data.arrayOfStateChangerObjectsUsed = {2};
  data.arrayOfStructure = {{0, -1}, {1, 0}};
  data.CameraX = 0.75f;

  Bytes e;
  e.U8({0x00}).I32(1).I32(-1).I32(1).I32(0);        // header: root 1, header -1, version 1.0
  e.U8({0x0C}).I32(2).Str(MyLevelData::kLibraryName);  // library 2
  e.U8({0x05}).I32(1).Str("MyLevelData").I32(13);      // root class, 13 members
  for (const char* name : {"arrayOfPositionsX", "arrayOfPositionsY", "arrayOfPositionsZ", "arrayOfLocalScaleX",
                           "arrayOfBaseSortingOrder", "arrayOfSortingLayerName", "arrayOfIsAllowToDrag",
                           "arrayOfActiveStatus", "arrayOfGeneratorObjectUsed", "arrayOfSwitcherObjectsUsed",
                           "arrayOfStateChangerObjectsUsed", "arrayOfStructure", "CameraX"})
    e.Str(name);
  // One code per member in the order of the names: five primitive arrays, the string array, five
  // more primitive arrays, the class array, and CameraX as an inline primitive.
  e.U8({7, 7, 7, 7, 7, 6, 7, 7, 7, 7, 7, 4, 0});                      // binary types
  // The string array needs no extra info, so its place is skipped: five element types come before
  // it and five after it, then the class name with its library, and last the type of CameraX.
  e.U8({11, 11, 11, 11, 8, 1, 1, 8, 1, 8}).Str("serializationInfo[]").I32(2).U8({11});  // their extra info
  e.I32(2);                                                            // library of the class
  // The twelve arrays are only referred to here, and their records follow in id order after the
  // root. CameraX is the thirteenth member and has no id, since its value stands in the root
  // itself.
  for (int id = 3; id <= 14; ++id) e.U8({0x09}).I32(id);               // member references
  e.F32(0.75f);                                                        // CameraX in place
  auto floats = [&](int id, float a, float b) { e.U8({0x0F}).I32(id).I32(2).U8({11}).F32(a).F32(b); };
  floats(3, 1.5f, -2.0f);
  floats(4, 0.25f, 3.0f);
  floats(5, 0.0f, -1.0f);
  floats(6, 1.0f, 0.5f);
  e.U8({0x0F}).I32(7).I32(2).U8({8}).I32(3).I32(-1);
  // The string takes id 15, the next one free after the arrays' 3 to 14. The links below carry on
  // from there with 16 and 17, negated because they are values and not shared objects.
  e.U8({0x11}).I32(8).I32(2).U8({0x06}).I32(15).Str("Default").U8({0x0A});  // string, then a null
  e.U8({0x0F}).I32(9).I32(2).U8({1, 1, 0});
  e.U8({0x0F}).I32(10).I32(2).U8({1, 0, 1});
  e.U8({0x0F}).I32(11).I32(1).U8({8}).I32(4);
  e.U8({0x0F}).I32(12).I32(1).U8({1, 1});
  e.U8({0x0F}).I32(13).I32(1).U8({8}).I32(2);
  e.U8({0x07}).I32(14).U8({0}).I32(1).I32(2).U8({4}).Str("serializationInfo").I32(2);  // rank 1, 2 elements
  e.U8({0x05}).I32(-16).Str("serializationInfo").I32(2).Str("childIndex").Str("parentIndex");
  // Two inline primitives, both Int32, declared in library 2; then the first link's values, child
  // 0 and parent -1.
  e.U8({0, 0, 8, 8}).I32(2).I32(0).I32(-1);
  e.U8({0x01}).I32(-17).I32(-16).I32(1).I32(0);  // second link: class with id, metadata of the first
  e.U8({0x0B});

  EXPECT_EQ(data.Write(), e.v);
}

class SaveRecordRoundTrip : public testing::TestWithParam<SaveRecordCase> {};

TEST_P(SaveRecordRoundTrip, ReadsBackWhatWasWritten) {
  auto read = MyLevelData::Read(GetParam().data.Write());
  ASSERT_TRUE(read) << read.error();
  ExpectSameRecord(read.value(), GetParam().data);
}

INSTANTIATE_TEST_SUITE_P(MyLevelData, SaveRecordRoundTrip, testing::ValuesIn(SaveRecordCases()), CaseName);

TEST(MyLevelData, EveryTruncationIsAnError) {
  MyLevelData data = FilledRecord(3, 4, 1, 2, 1);
  // A repeated name and a null let the cuts fall inside string and null records as well as
  // numbers.
  data.arrayOfSortingLayerName = {"Default", std::nullopt, "Default"};
  auto bytes = data.Write();
  // The full size is left out because it is the valid stream. The longest prefix lacks just the
  // closing end record, so that single byte is required too.
  for (size_t size = 0; size < bytes.size(); ++size)
    EXPECT_FALSE(MyLevelData::Read(std::span(bytes.data(), size))) << "prefix of " << size << " bytes";
}

// Streams that are well formed but hold something other than this game's save record.
namespace {
struct TestMember {
  std::string name;
  // Most kinds are what the reader expects of some member. Null, StringsWithInt and LinksOfStrings
  // declare a proper type but then supply a null, numbers or strings in its place, so the fault
  // shows only when the value is reached.
  enum Kind { Floats, Ints, Bools, Strings, Links, InlineFloat, InlineInt, Null, StringsWithInt, LinksOfStrings };
  Kind kind;
  // Element count of an array kind; the inline kinds and Null ignore it.
  int32_t length = 2;
};

// The members of a valid record, in the order the game's writer uses. Every array has two
// elements, so the per-object arrays agree in length.
std::vector<TestMember> StandardMembers() {
  using K = TestMember;
  return {{"arrayOfPositionsX", K::Floats},          {"arrayOfPositionsY", K::Floats},
          {"arrayOfPositionsZ", K::Floats},          {"arrayOfLocalScaleX", K::Floats},
          {"arrayOfBaseSortingOrder", K::Ints},      {"arrayOfSortingLayerName", K::Strings},
          {"arrayOfIsAllowToDrag", K::Bools},        {"arrayOfActiveStatus", K::Bools},
          {"arrayOfGeneratorObjectUsed", K::Ints},   {"arrayOfSwitcherObjectsUsed", K::Bools},
          {"arrayOfStateChangerObjectsUsed", K::Ints}, {"arrayOfStructure", K::Links},
          {"CameraX", K::InlineFloat}};
}

// Builds the stream in three passes over the members: their declared types, then their values or
// references inside the root, then the referenced arrays. All passes must keep the same order,
// because a value is matched to its declaration by position.
std::vector<uint8_t> Encode(const std::string& className, const std::vector<TestMember>& members) {
  nrbf::Writer w;
  w.Header(1);
  w.Library(2, "Elsewhere, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
  std::vector<nrbf::Writer::Member> types;
  for (const auto& m : members) {
    switch (m.kind) {
      case TestMember::Floats:
      // Null is declared as a float array, like a valid member, so the reader meets the problem in
      // the value and not in the type.
      case TestMember::Null: types.push_back({m.name, BinaryType::PrimitiveArray, PrimitiveType::Single}); break;
      case TestMember::Ints: types.push_back({m.name, BinaryType::PrimitiveArray, PrimitiveType::Int32}); break;
      case TestMember::Bools: types.push_back({m.name, BinaryType::PrimitiveArray, PrimitiveType::Boolean}); break;
      case TestMember::Strings:
      case TestMember::StringsWithInt: types.push_back({m.name, BinaryType::StringArray}); break;
      case TestMember::Links:
      case TestMember::LinksOfStrings:
        types.push_back({m.name, BinaryType::Class, {}, "serializationInfo[]", 2});
        break;
      case TestMember::InlineFloat: types.push_back({m.name, BinaryType::Primitive, PrimitiveType::Single}); break;
      case TestMember::InlineInt: types.push_back({m.name, BinaryType::Primitive, PrimitiveType::Int32}); break;
    }
  }
  w.ClassWithMembersAndTypes(1, className, types, 2);
  // Ids for strings start well above those of the arrays, which run from 10 to 22 for the thirteen
  // standard members.
  int32_t nextId = 100;
  for (size_t i = 0; i < members.size(); ++i) {
    auto kind = members[i].kind;
    if (kind == TestMember::InlineFloat) w.Single(1.25f);
    else if (kind == TestMember::InlineInt) w.Int32(7);
    else if (kind == TestMember::Null) w.Nulls(1);
    else w.MemberReference(10 + static_cast<int32_t>(i));
  }
  for (size_t i = 0; i < members.size(); ++i) {
    auto id = 10 + static_cast<int32_t>(i);
    int32_t n = members[i].length;
    switch (members[i].kind) {
      case TestMember::Floats: w.ArraySinglePrimitive(id, std::vector<float>(n, 0.5f)); break;
      case TestMember::Ints: w.ArraySinglePrimitive(id, std::vector<int32_t>(n, 3)); break;
      case TestMember::Bools: w.ArraySinglePrimitive(id, std::vector<bool>(n, true)); break;
      case TestMember::Strings:
        w.ArraySingleString(id, n);
        for (int k = 0; k < n; ++k) w.ObjectString(nextId++, "Default");
        break;
      case TestMember::StringsWithInt:
        w.ArraySingleString(id, n);
        for (int k = 0; k < n; ++k) {
          w.Byte(0x08);  // member primitive typed, Int32
          w.Byte(0x08);
          w.Int32(k);
        }
        break;
      case TestMember::Links:
        w.BinaryArrayOfClass(id, n, "serializationInfo", 2);
        for (int k = 0; k < n; ++k) {
          // The first link carries the class description and the later ones refer back to its id.
          // With two elements the ids are -50 and -51, holding (0, -1) and (1, 0).
          if (k == 0) {
            const nrbf::Writer::Member link[] = {{"childIndex", BinaryType::Primitive, PrimitiveType::Int32},
                                                 {"parentIndex", BinaryType::Primitive, PrimitiveType::Int32}};
            w.ClassWithMembersAndTypes(-50, "serializationInfo", link, 2);
          } else {
            w.ClassWithId(-50 - k, -50);
          }
          w.Int32(k);
          w.Int32(k - 1);
        }
        break;
      case TestMember::LinksOfStrings:
        w.BinaryArrayOfClass(id, n, "serializationInfo", 2);
        for (int k = 0; k < n; ++k) w.ObjectString(nextId++, "link");
        break;
      // The inline kinds and Null were completed inside the root and have no record of their own.
      default: break;
    }
  }
  w.MessageEnd();
  return w.Take();
}

// Returns a copy with the named member's kind and length replaced and its position kept. A name
// that is not in the list changes nothing, so a misspelt one would yield a valid stream.
std::vector<TestMember> With(std::vector<TestMember> members, const std::string& name, TestMember::Kind kind,
                             int32_t length = 2) {
  for (auto& m : members)
    if (m.name == name) m = {name, kind, length};
  return members;
}

std::vector<TestMember> Without(std::vector<TestMember> members, const std::string& name) {
  std::erase_if(members, [&](const TestMember& m) { return m.name == name; });
  return members;
}

struct ForeignCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* error;  // a fragment of the expected message
};

std::vector<ForeignCase> ForeignCases() {
  nrbf::Writer onlyString;
  onlyString.Header(1);
  // The root's text equals the class name on purpose: a string with that content still is no class
  // instance.
  onlyString.ObjectString(1, "MyLevelData");
  onlyString.MessageEnd();
  auto standard = StandardMembers();
  using K = TestMember;
  // The cases start from the standard list, apart from the string root, and differ from it in one
  // respect, so the error can be tied to that change. In the last one a per-object array has
  // length 1 while the others have 2.
  return {
      {"OtherClass", Encode("OtherLevelData", standard), "holds a OtherLevelData, not a MyLevelData"},
      {"RootIsAString", onlyString.Take(), "holds no class instance"},
      {"MissingMember", Encode("MyLevelData", Without(standard, "CameraX")), "member CameraX is missing"},
      {"WrongArrayType", Encode("MyLevelData", With(standard, "arrayOfPositionsX", K::Ints)),
       "member arrayOfPositionsX is not an array of Single"},
      {"NullArray", Encode("MyLevelData", With(standard, "arrayOfPositionsZ", K::Null)),
       "member arrayOfPositionsZ is null"},
      {"WrongInlineType", Encode("MyLevelData", With(standard, "CameraX", K::InlineInt)),
       "member CameraX is not a Single"},
      {"StringArrayHoldsANumber", Encode("MyLevelData", With(standard, "arrayOfSortingLayerName", K::StringsWithInt)),
       "not a string"},
      {"LinksAreStrings", Encode("MyLevelData", With(standard, "arrayOfStructure", K::LinksOfStrings)),
       "not a serializationInfo"},
      {"ShortPerObjectArray", Encode("MyLevelData", With(standard, "arrayOfActiveStatus", K::Bools, 1)),
       "differ in length"},
  };
}

// Makes the test framework print the case name in place of the whole byte vector.
void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

class ForeignStream : public testing::TestWithParam<ForeignCase> {};
}  // namespace

TEST_P(ForeignStream, IsRefusedWithItsReason) {
  auto read = MyLevelData::Read(GetParam().bytes);
  ASSERT_FALSE(read);
  // Only a fragment is compared, which leaves the rest of the message free to change.
  EXPECT_NE(read.error().find(GetParam().error), std::string::npos) << read.error();
}

INSTANTIATE_TEST_SUITE_P(MyLevelData, ForeignStream, testing::ValuesIn(ForeignCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MyLevelData, MembersAreFoundByNameInAnyOrderAndAnyLibrary) {
  auto members = StandardMembers();
  // Reversing puts the inline CameraX first and moves arrayOfPositionsX from id 10 to id 22, so
  // neither position nor id can be relied on. The library name Encode writes is also an invented
  // one.
  std::reverse(members.begin(), members.end());
  auto read = MyLevelData::Read(Encode("MyLevelData", members));
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(read->arrayOfPositionsX, std::vector<float>(2, 0.5f));
  EXPECT_EQ(read->arrayOfSortingLayerName, std::vector<std::optional<std::string>>(2, "Default"));
  EXPECT_EQ(read->arrayOfStructure, (std::vector<serializationInfo>{{0, -1}, {1, 0}}));
  EXPECT_EQ(read->CameraX, 1.25f);
}

TEST(MyLevelData, ReadFileLogsOneLineForABadFile) {
  Debug::SetEcho(false);
  // Lines logged earlier would spoil the exact count below.
  Debug::ClearLines();
  TempDir dir;
  std::string path = dir.File("2. OutsideScene.dat");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // file is read.
  std::ofstream(path, std::ios::binary) << "not a save file";
  auto read = MyLevelData::ReadFile(path);
  ASSERT_FALSE(read);
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("Cannot load " + path), std::string::npos) << Debug::Lines()[0];

  // Writing to the same path shows that a bad file can be replaced by a good record.
  MyLevelData data = FilledRecord(2, 2, 0, 0, 0);
  data.arrayOfSortingLayerName = {"Default", "Default"};
  ASSERT_TRUE(data.WriteFile(path));
  auto again = MyLevelData::ReadFile(path);
  ASSERT_TRUE(again) << again.error();
  EXPECT_TRUE(again.value() == data);
}

TEST(MyLevelData, AFileHoldingTheRecordAlreadyIsNotWrittenAgain) {
  TempDir dir;
  std::string path = dir.File("2. OutsideScene.dat");
  MyLevelData data = FilledRecord(2, 2, 0, 0, 0);
  data.arrayOfSortingLayerName = {"Default", "Default"};
  ASSERT_TRUE(data.WriteFile(path));
  auto inode = [&] {  // a write replaces the file by another
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  const auto first = inode();
  // Success is reported here too, although nothing is written.
  ASSERT_TRUE(data.WriteFile(path));
  EXPECT_EQ(inode(), first) << "the same record leaves the file as it was";
  // A change to a single float, from -12.5 to -11.5, has to be enough to cause a write.
  data.arrayOfPositionsX[0] += 1;
  ASSERT_TRUE(data.WriteFile(path));
  EXPECT_NE(inode(), first) << "a changed record replaces it";
  auto again = MyLevelData::ReadFile(path);
  ASSERT_TRUE(again) << again.error();
  EXPECT_TRUE(again.value() == data);
}
