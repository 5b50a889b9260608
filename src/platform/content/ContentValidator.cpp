/*
 * Reads the content folder and gathers what is wrong with it into one report. Settings come first,
 * then the scenes in name order, then the prefabs, and last the build list is compared with the
 * scene names found. Faults from these steps go into one shared list, which is stripped of repeats
 * only at the end.
 */
#include "platform/content/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/content/SceneFile.h"
#include "platform/core/SceneManager.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/reflect/ContentPaths.h"
#include "platform/reflect/ContentSettings.h"

namespace {
// The stems of the .json files in content/FOLDER, sorted.
std::vector<std::string> Stems(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a folder that can't be opened gives an empty range instead of an
  // exception. The order of a directory walk is unspecified, hence the sort.
  for (auto& entry : std::filesystem::directory_iterator(ContentPath(folder), ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

void ContentValidator::CheckScene(const std::string& path, const PreparedScene& scene, std::vector<std::string>& faults,
                                  std::vector<std::string>& notes) {
  scene.CheckDesign(path, faults);
  // The key is the function, not the type, so a rule shared by several component types runs once
  // per scene.
  std::set<void (*)(ContentCheck&)> run;
  for (const ComponentType& type : ComponentRegistry::All())
    if (type.checkContent && run.insert(type.checkContent).second) {
      ContentCheck check(path, scene.name(), scene.objects(), faults, notes);
      type.checkContent(check);
    }
}

ContentReport ContentValidator::Check() {
  ContentReport report;
  // Must come before the loop over the build list below, since Load fills the list that
  // SceneManager returns there.
  std::vector<std::string> faults = ContentSettings::Load();

  std::vector<std::string> scenes = Stems("scenes");
  for (auto& name : scenes) {
    std::string path = ContentPath("scenes/" + name + ".json");
    auto scene = SceneFile::Read(path, faults);
    if (scene && scene->name() != name)
      faults.push_back(path + ": name: the file names its scene '" + scene->name() + "'");
    if (scene) CheckScene(path, *scene, faults, report.notes);
    // A scene that could not be read counts as well.
    ++report.scenes;
  }
  std::vector<std::string> prefabs = Stems("prefabs");
  SceneFile::CheckPrefabs(prefabs, faults);
  report.prefabs = static_cast<int>(prefabs.size());
  for (auto& name : SceneManager::buildList())
    if (std::find(scenes.begin(), scenes.end(), name) == scenes.end())
      report.notes.push_back("build list: '" + name + "' has no scene file yet");

  // A faulty prefab is reported by itself and again by every scene that places it.
  std::set<std::string> seen;
  for (auto& fault : faults)
    if (seen.insert(fault).second) report.faults.push_back(fault);
  return report;
}
