/*
 * Checks the lists that a scene's state saver works from at three points: the content validator's
 * report on a scene with wrong lists, the running saver's refusal to work with them, and the lists
 * of the play scenes, compared with what a separate tool prints. The first two tests share one
 * small scene, which the fixture writes as content files before each test. The third runs the tool
 * once for each scene named in its parameters and is skipped where the tool has not been built.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "persistence/SavePeer.h"
#include "persistence/StateSaverAndLoader.h"
#include "platform/backend/headless/Harness.h"
#include "platform/content/ContentValidator.h"
#include "platform/reflect/ContentPaths.h"
#include "platform/storage/DataFolder.h"
#include "support/ContentTest.h"
#include "support/TempDir.h"

namespace {
// A saver whose lists go wrong in every way the validator reports, and an object after it.
const char* kMislisted = R"({"name": "Mislisted", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Shelf", "components": [{"type": "BoxCollider2D"},
    {"type": "PlacingObjectData", "arrayOfPoints": ["Shelf/Point 1", "Shelf/Point 2"]}],
   "children": [{"name": "Point 1", "children": [
                  {"name": "Cup", "components": [{"type": "Interactable", "arrayOfAreasToCollideWith": ["Shelf"]}]}]},
                {"name": "Point 2"}]},
  {"name": "Box", "children": [
    {"name": "Tray", "components": [{"type": "BoxCollider2D"}, {"type": "PlacingObjectData"}],
     "children": [{"name": "Pebble", "components": [{"type": "Interactable"}]}]},
    {"name": "Door", "components": [{"type": "BoxCollider2D"},
      {"type": "LockerObject", "arrayOfAreaUnderConsidration": ["Box/Tray"]}]}]},
  {"name": "Spare", "components": [{"type": "Interactable"}]},
  {"name": "Lamp", "components": [{"type": "BoxCollider2D"}, {"type": "SwitcherObject"}]},
  {"name": "Scene state", "components": [{"type": "StateSaverAndLoader",
    "arrayOfObjectStateToSave": ["Shelf/Point 1/Cup", "Box/Tray/Pebble", null],
    "arrayOfPlacingObjectsToRefresh": ["Box/Tray"],
    "arrayOfSwitcherObjects": ["Lamp", "Lamp"],
    "arrayOfAllObjects": ["Shelf/Point 1", "Shelf/Point 1/Cup"]}]},
  {"name": "Late"}
]})";

class SaverLists : public ContentTest {
 protected:
  // Write comes from the base class, so the base set-up runs first. The build settings name only
  // Mislisted, which lets the first test expect an exact set of faults.
  void SetUp() override {
    ContentTest::SetUp();
    Write("settings/build.json", R"({"scenes": ["Mislisted"]})");
    Write("settings/layers.json", R"({"tags": ["Untagged", "MainCamera"], "layers": ["Default", "InteractableObject"],
                                      "sortingLayers": ["Default"]})");
    path_ = Write("scenes/Mislisted.json", kMislisted);
  }
  // Where the scene was written; the validator's faults begin with it and the harness loads the
  // scene from it.
  std::string path_;
};

TEST_F(SaverLists, TheValidatorNamesWhatTheListsLackAndWhatTheyMustNotHold) {
  ContentReport report = ContentValidator::Check();
  std::string saver = path_ + ": Scene state#StateSaverAndLoader";
  // The match is exact but ignores order, so an eighth fault fails it just as a missing one does.
  // The null is the third entry, hence index 2. The cup may go on the shelf's points, hence the
  // complaint about Point 2 although the cup starts on Point 1.
  EXPECT_THAT(report.faults,
              ::testing::UnorderedElementsAre(
                  saver + ": arrayOfObjectStateToSave[2] is not set",
                  saver + ": arrayOfSwitcherObjects[1] repeats arrayOfSwitcherObjects[0]",
                  saver + ": its object comes last in the scene file, so that everything else has started before its set-up",
                  saver + ".arrayOfAllObjects: the saved object 'Box/Tray/Pebble' is not listed",
                  saver + ".arrayOfAllObjects: 'Shelf/Point 1' is listed without its parent 'Shelf', so a restore would take it off it",
                  saver + ".arrayOfAllObjects: 'Shelf/Point 1/Cup' can be put on 'Shelf/Point 2', which is not listed",
                  saver + ".arrayOfPlacingObjectsToRefresh: 'Box/Tray' is closed by the locker 'Box/Door', so its things must "
                          "not be dropped again"));
  // Contains leaves room for other notes, unlike the exact match on the faults.
  EXPECT_THAT(report.notes,
              ::testing::Contains(saver + ".arrayOfObjectStateToSave: 'Spare' is not listed, so it comes back as designed"));
}

TEST_F(SaverLists, InPlayASaverWithAnUnsetEntrySaysSoAndNeitherSavesNorRestores) {
  Harness harness;
  ASSERT_TRUE(harness.Load(path_));
  harness.Step();
  // This fragment holds two of the seven faults that the validator reports for the same scene.
  EXPECT_TRUE(Debug::Contains("Scene state (StateSaverAndLoader) does nothing: arrayOfObjectStateToSave[2] is not set; "
                              "arrayOfSwitcherObjects[1] repeats arrayOfSwitcherObjects[0]"));
  // A direct request to save must write nothing, so the data folder has to stay empty.
  StateSaverAndLoader::SaveTheStateIfAny();
  EXPECT_TRUE(std::filesystem::is_empty(DataFolder::Path()));
}

// The tool that writes a scene's lists finds in each play scene exactly what the scene lists, so
// nothing the child can move or put somewhere is left out of it.
class SaverListsTool : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaverListsTool, FindsInTheSceneWhatItsSaverLists) {
  const std::string scene = GetParam();
  std::string tool = SavePeer::BuildDir() + "/tools/saver-lists/playtown-saver-lists";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "the tool is not built: " << tool;
  TempDir scratch;
  std::string printed = scratch.File("lists.json");
  // The single quotes keep a scene name with spaces, such as "3. ATM Scene", one shell argument.
  ASSERT_EQ(std::system(("'" + tool + "' --print '" + scene + "' > '" + printed + "'").c_str()), 0);
  // With exceptions off, a missing or broken file parses to a discarded value, which the
  // assertions below turn into a plain failure.
  auto lists = nlohmann::json::parse(std::ifstream(printed), nullptr, false);
  auto written = nlohmann::json::parse(std::ifstream(ContentPath("scenes/" + scene + ".json")), nullptr, false);
  ASSERT_FALSE(lists.is_discarded());
  ASSERT_FALSE(written.is_discarded());
  EXPECT_EQ(written["objects"].back(), lists) << "the scene's last object is its saver, as the tool writes it";
}

INSTANTIATE_TEST_SUITE_P(PlayScenes, SaverListsTool,
                         ::testing::Values("2. OutsideScene", "3. ATM Scene", "4. Office Scene", "5. Bathroom Scene",
                                           "6. ParkingScene"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Test names may hold only letters, digits and underscores, so "3. ATM
                           // Scene" becomes 3ATMScene. The cast is needed because isalnum is
                           // undefined for negative char values.
                           std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                           return name;
                         });
}  // namespace
