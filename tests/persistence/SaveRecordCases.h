/*
 * Supplies the sample save records shared by the round-trip and peer tests, with the helpers that
 * name, print and compare them. FilledRecord fills the numeric and boolean arrays by fixed
 * formulas, so a record is the same on each run; SaveRecordCases then adds names and edge values
 * for the feature a case is about. ExpectSameRecord compares two records through their JSON form
 * and reports the members that differ.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "persistence/MyLevelData.h"
#include "persistence/MyLevelDataJson.h"

// Save records that exercise the format: empty and large arrays, runs of absent strings,
// repeated and non-ASCII strings, and floats of every kind.
struct SaveRecordCase {
  std::string name;
  MyLevelData data;
};

// A record with every array filled with varied values; names are left to the caller.
inline MyLevelData FilledRecord(int n, int m, int g, int s, int c) {
  MyLevelData data(n, m, g, s, c);
  for (int i = 0; i < n; ++i) {
    data.arrayOfPositionsX[i] = static_cast<float>(i) * 0.37f - 12.5f;
    data.arrayOfPositionsY[i] = -static_cast<float>(i % 97) / 7.0f;
    data.arrayOfPositionsZ[i] = static_cast<float>(i % 3);
    data.arrayOfLocalScaleX[i] = 0.5f + static_cast<float>(i % 11) / 10.0f;
    // Starts at -400 and turns positive at i = 31 (403 - 400 = 3), so longer arrays hold both
    // signs.
    data.arrayOfBaseSortingOrder[i] = i * 13 - 400;
    data.arrayOfIsAllowToDrag[i] = i % 3 != 0;
    data.arrayOfActiveStatus[i] = i % 5 != 1;
  }
  // Every fourth link has parent -1 and the others point to i / 2: link 5 has parent 2, and link 4
  // has none. A parent index is always below its child's.
  for (int i = 0; i < m; ++i) data.arrayOfStructure[i] = {i, i % 4 == 0 ? -1 : i / 2};
  for (int i = 0; i < g; ++i) data.arrayOfGeneratorObjectUsed[i] = i % 6;
  for (int i = 0; i < s; ++i) data.arrayOfSwitcherObjectsUsed[i] = i % 2 == 0;
  for (int i = 0; i < c; ++i) data.arrayOfStateChangerObjectsUsed[i] = i % 4;
  data.CameraX = 4.75f;
  return data;
}

inline std::vector<SaveRecordCase> SaveRecordCases() {
  std::vector<SaveRecordCase> cases;

  MyLevelData empty(0, 0, 0, 0, 0);
  empty.CameraX = -3.5f;
  cases.push_back({"EmptyArrays", empty});

  MyLevelData small = FilledRecord(3, 4, 1, 2, 1);
  // Assigning replaces the whole array, so the number of names must equal the first argument of
  // FilledRecord; the reader refuses per-object arrays of different lengths.
  small.arrayOfSortingLayerName = {"Default", "Character_Layer", std::nullopt};
  cases.push_back({"SmallScene", small});

  // Runs of every length class the serializer distinguishes: 1, under 256, 256 and more.
  std::vector<std::optional<std::string>> names;
  int label = 0;
  // A distinct name closes each run, so neighbouring runs stay separate and no string repeats.
  for (int run : {1, 2, 255, 256, 300, 1000, 3}) {
    names.insert(names.end(), static_cast<size_t>(run), std::nullopt);
    names.push_back("Layer " + std::to_string(label++));
  }
  // The last run has no name after it, so the array ends in nulls. The total is 1817 nulls and 7
  // names from the loop plus these 700, or 2524 entries.
  names.insert(names.end(), 700, std::nullopt);
  MyLevelData runs = FilledRecord(static_cast<int>(names.size()), 3, 0, 0, 0);
  runs.arrayOfSortingLayerName = names;
  cases.push_back({"AbsentStringRuns", runs});

  MyLevelData repeated = FilledRecord(60, 60, 2, 2, 2);
  // The pattern is Default, Character_Layer, absent, giving 20 of each in 60 entries.
  for (int i = 0; i < 60; ++i)
    repeated.arrayOfSortingLayerName[i] = i % 3 == 2 ? std::nullopt
                                          : std::optional<std::string>(i % 3 ? "Character_Layer" : "Default");
  cases.push_back({"RepeatedStrings", repeated});

  MyLevelData nonAscii = FilledRecord(6, 2, 0, 1, 0);
  // Covers UTF-8 characters of two, three and four bytes, an empty string as distinct from an
  // absent one, and characters that JSON must escape.
  nonAscii.arrayOfSortingLayerName = {"Café", "日本語", "\xF0\x9F\x98\x80 face", "", "tab\there", "\"q\" \\ /"};
  cases.push_back({"NonAsciiAndEmptyStrings", nonAscii});

  MyLevelData large = FilledRecord(20000, 40000, 300, 300, 300);
  // Every name is different, so the size of the record does not bring in repeated strings.
  for (int i = 0; i < 20000; ++i) large.arrayOfSortingLayerName[i] = "Layer " + std::to_string(i);
  large.arrayOfPositionsX[0] = std::numeric_limits<float>::max();
  large.arrayOfPositionsX[1] = std::numeric_limits<float>::lowest();
  large.arrayOfPositionsX[2] = std::numeric_limits<float>::denorm_min();
  large.arrayOfPositionsX[3] = -0.0f;
  large.arrayOfBaseSortingOrder[0] = std::numeric_limits<int32_t>::min();
  large.arrayOfBaseSortingOrder[1] = std::numeric_limits<int32_t>::max();
  cases.push_back({"LargeArrays", large});

  MyLevelData special = FilledRecord(4, 0, 0, 0, 0);
  // Four values for the four objects; negative zero is included because an ordinary comparison
  // would take it for 0.
  special.arrayOfPositionsY = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), -0.0f};
  special.CameraX = -std::numeric_limits<float>::infinity();
  cases.push_back({"NonFiniteFloats", special});
  return cases;
}

inline void PrintTo(const SaveRecordCase& c, std::ostream* os) { *os << c.name; }

// The test framework accepts only letters, digits and underscores here, and the names must be
// unique.
inline std::string CaseName(const testing::TestParamInfo<SaveRecordCase>& info) { return info.param.name; }

// Member by member, with floats equal when their shortest decimals are (so -0 differs from 0,
// and NaN equals NaN).
inline void ExpectSameRecord(const MyLevelData& actual, const MyLevelData& expected) {
  auto a = MyLevelDataJson::ToJson(actual);
  auto e = MyLevelDataJson::ToJson(expected);
  // Goes through the expected record's members, so one that is missing from the actual record is
  // reported by name.
  for (const auto& [member, value] : e.items()) EXPECT_TRUE(a[member] == value) << "member " << member;
}
