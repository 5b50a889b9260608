/*
 * Joins parser and builder: a text or a prefab name becomes a description, and Built turns that
 * into a PreparedScene. The callers take the number of faults before parsing, and Built compares
 * it with the number after building, so a new fault from either stage gives null. The list may
 * already hold faults from other files.
 */
#include "platform/content/SceneFile.h"

#include "platform/content/SceneBuilder.h"
#include "platform/content/SceneParser.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/ContentPaths.h"
#include "platform/reflect/JsonFile.h"

namespace {
// Binding runs even after structural faults, so one reading reports them all.
std::shared_ptr<PreparedScene> Built(const std::shared_ptr<SceneDescription>& scene, std::vector<std::string>& faults,
                                     size_t faultsBefore) {
  if (!scene) return nullptr;
  auto objects = SceneBuilder::Build(scene->objects, faults);
  // With 2 faults on entry and one more from a field, 3 differs from 2 and the built objects are
  // destroyed on return.
  if (faults.size() != faultsBefore) return nullptr;
  return std::make_shared<PreparedScene>(scene->name, std::move(objects));
}

std::shared_ptr<PreparedScene> FromText(const std::string& text, const std::string& label,
                                        std::vector<std::string>& faults) {
  size_t before = faults.size();
  SceneParser parser(faults);
  std::string error;
  auto description = parser.ParseSceneText(text, label, error);
  if (!description) {
    faults.push_back(label + ": " + error);
    return nullptr;
  }
  return Built(description, faults, before);
}
}  // namespace

std::shared_ptr<PreparedScene> SceneFile::Read(const std::string& path, std::vector<std::string>& faults) {
  std::string text;
  std::string error;
  if (!JsonFile::ReadText(path, text, error)) {
    faults.push_back(path + ": " + error);
    return nullptr;
  }
  return FromText(text, path, faults);
}

std::shared_ptr<PreparedScene> SceneFile::ReadText(const std::string& text, const std::string& label,
                                                   std::vector<std::string>& faults) {
  return FromText(text, label, faults);
}

std::shared_ptr<PreparedScene> SceneFile::ReadPrefab(const std::string& name, std::vector<std::string>& faults) {
  // Counted before the parser runs, because the parser is given the same list to add to.
  size_t before = faults.size();
  SceneParser parser(faults);
  return Built(parser.ParsePrefab(name), faults, before);
}

void SceneFile::CheckPrefabs(const std::vector<std::string>& names, std::vector<std::string>& faults) {
  SceneParser parser(faults);
  for (auto& name : names) {
    // Taken anew for each name, or a fault in one prefab, its design faults included, would make
    // the next one come out null.
    size_t before = faults.size();
    if (auto prefab = Built(parser.ParsePrefab(name), faults, before))
      prefab->CheckDesign(ContentPath("prefabs/" + name + ".json"), faults);
  }
}
