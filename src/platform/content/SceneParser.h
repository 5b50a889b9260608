#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/SceneDescription.h"

// The structural half of phase one: scene and prefab JSON to descriptions. Every fault (unknown
// key, type or field, wrong value kind, unknown tag or layer, missing prefab, prefab cycle, size
// caps) is added to `faults` as "file: json.path: reason", and parsing goes on to find the rest.
// Field values are only attached here; SceneBuilder checks them against their types.
class SceneParser {
 public:
  static constexpr int kMaxHierarchyDepth = 64;
  static constexpr size_t kMaxPrefabNesting = 64;  // files read within one another
  // Local transforms, far beyond any scene the town draws (screens are 10 units high, pieces
  // are scaled about 1 and turned by less than a circle); past these a value is a slip, and the
  // sums the engine makes of transforms would lose their precision or leave the float range.
  static constexpr float kMaxPosition = 100000;
  static constexpr float kMaxScale = 1000;
  static constexpr float kMaxRotation = 3600;
  static constexpr size_t kMaxObjects = 100000;

  explicit SceneParser(std::vector<std::string>& faults) : faults_(faults) {}

  // {"name": ..., "objects": [...]} read from `file` (the label used in faults). Field values
  // are moved out of `j`.
  std::shared_ptr<SceneDescription> ParseScene(nlohmann::json& j, const std::string& file);
  // The same for the scene file's text, each object entry parsed as soon as it is read; null
  // with `error` set (and no faults added) when the text is not JSON within JsonFile's limits.
  std::shared_ptr<SceneDescription> ParseSceneText(const std::string& text, const std::string& file,
                                                   std::string& error);
  // content/prefabs/NAME.json as a one-root scene; null when the file cannot be read at all.
  // Each prefab file is read once in the parser's life, however often it is placed or asked for.
  std::shared_ptr<SceneDescription> ParsePrefab(const std::string& name);

 private:
  struct Scope {
    std::string file;
    bool scene = true;
    std::string rootName;  // a prefab file's root name, the first step of its paths
  };
  struct Prefab {
    std::shared_ptr<const ObjectDescription> root;  // null when unreadable
    int height = 0;
    size_t count = 0;
  };

  bool ParseObject(nlohmann::json& j, const std::string& path, Scope& scope, int depthInFile, int depth,
                   ObjectDescription& out);
  void ParseProperties(nlohmann::json& j, const std::string& path, const Scope& scope, ObjectDescription& out);
  bool ParseComponent(nlohmann::json& j, const std::string& path, const Scope& scope, int depthInFile,
                      ComponentDescription& out);
  void ApplyOverride(nlohmann::json& j, const std::string& path, const Scope& scope, int depthInFile,
                     ObjectDescription& instance);
  void AddFields(nlohmann::json& j, const std::string& path, const Scope& scope, int depthInFile,
                 ComponentDescription& out);
  // The prefab parsed once per parser, its objects counted from `depth`, where it is first
  // placed, so that the hierarchy limit holds across files.
  const Prefab* LoadPrefab(const std::string& name, const std::string& where, int depth);
  void Fault(const Scope& scope, const std::string& path, const std::string& reason);

  std::vector<std::string>& faults_;
  std::map<std::string, Prefab> prefabs_;
  std::vector<std::string> loading_;  // prefabs being parsed, outermost first
  size_t objects_ = 0;
  bool tooMany_ = false;
};
