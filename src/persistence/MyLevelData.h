#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/serializationInfo.h"
#include "platform/core/Result.h"

// The save record of one scene, written in the .NET remoting binary format exactly as the
// .NET serializer writes this class: entry i of the eight per-object arrays belongs to saved
// object i, entry k of arrayOfStructure to entry k of the saver's list of all objects.
class MyLevelData {
 public:
  std::vector<float> arrayOfPositionsX;
  std::vector<float> arrayOfPositionsY;
  std::vector<float> arrayOfPositionsZ;
  std::vector<float> arrayOfLocalScaleX;
  std::vector<int32_t> arrayOfBaseSortingOrder;
  std::vector<std::optional<std::string>> arrayOfSortingLayerName;  // nullopt: absent
  std::vector<bool> arrayOfIsAllowToDrag;
  std::vector<bool> arrayOfActiveStatus;
  std::vector<int32_t> arrayOfGeneratorObjectUsed;
  std::vector<bool> arrayOfSwitcherObjectsUsed;
  std::vector<int32_t> arrayOfStateChangerObjectsUsed;
  std::vector<serializationInfo> arrayOfStructure;
  float CameraX = 0;

  MyLevelData() = default;
  // Every array at its length (negative counts as 0), holding zeros, false and absent strings.
  MyLevelData(int size, int allObjectSize, int generatorSize, int switcherSize, int StateChangerSize);

  // The bytes of the save file.
  std::vector<uint8_t> Write() const;
  // A record from save-file bytes; an error for anything but a whole MyLevelData whose eight
  // per-object arrays have one length.
  static Result<MyLevelData> Read(std::span<const uint8_t> bytes);

  // Replaces the file at `path` atomically unless it holds these bytes already; logs one line
  // on failure.
  Result<> WriteFile(const std::string& path) const;
  // Logs one line on failure.
  static Result<MyLevelData> ReadFile(const std::string& path);

  // Whether the eight per-object arrays have one length, as the saver relies on.
  bool PerObjectLengthsMatch() const;

  bool operator==(const MyLevelData&) const = default;

  // The code library named in every save file; the reference reader resolves the two types in it.
  static constexpr const char* kLibraryName = "Playtown, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
};
