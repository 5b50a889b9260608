#include "platform/content/SceneFile.h"

#include "platform/content/JsonFile.h"
#include "platform/content/SceneBuilder.h"
#include "platform/content/SceneParser.h"
#include "platform/core/GameObject.h"

namespace {
// Binding runs even after structural faults, so one reading reports them all.
std::shared_ptr<PreparedScene> Built(const std::shared_ptr<SceneDescription>& scene, std::vector<std::string>& faults,
                                     size_t faultsBefore) {
  if (!scene) return nullptr;
  auto objects = SceneBuilder::Build(scene->objects, faults);
  if (faults.size() != faultsBefore) return nullptr;
  return std::make_shared<PreparedScene>(scene->name, std::move(objects));
}

std::shared_ptr<PreparedScene> FromJson(nlohmann::json& j, const std::string& label, std::vector<std::string>& faults) {
  size_t before = faults.size();
  SceneParser parser(faults);
  auto description = parser.ParseScene(j, label);
  j = nullptr;  // the parsed text is no longer needed while the objects are built
  return Built(description, faults, before);
}
}  // namespace

std::shared_ptr<PreparedScene> SceneFile::Read(const std::string& path, std::vector<std::string>& faults) {
  nlohmann::json j;
  std::string error;
  if (!JsonFile::Read(path, j, error)) {
    faults.push_back(path + ": " + error);
    return nullptr;
  }
  return FromJson(j, path, faults);
}

std::shared_ptr<PreparedScene> SceneFile::ReadText(const std::string& text, const std::string& label,
                                                   std::vector<std::string>& faults) {
  nlohmann::json j;
  std::string error;
  if (!JsonFile::Parse(text, j, error)) {
    faults.push_back(label + ": " + error);
    return nullptr;
  }
  return FromJson(j, label, faults);
}

std::shared_ptr<PreparedScene> SceneFile::ReadPrefab(const std::string& name, std::vector<std::string>& faults) {
  size_t before = faults.size();
  SceneParser parser(faults);
  return Built(parser.ParsePrefab(name), faults, before);
}
