#include <algorithm>

#include "platform/content/ContentValidator.h"
#include "support/ContentTest.h"

class ContentValidation : public ContentTest {};

TEST_F(ContentValidation, TheGameContentPasses) {
  ProcessState::ResetAll();  // back to the game's own content folder
  ContentReport report = ContentValidator::Check();
  EXPECT_TRUE(report.faults.empty()) << ::testing::PrintToString(report.faults);
}

TEST_F(ContentValidation, ListsEachFaultOfScenesAndPrefabsOnce) {
  Write("settings/build.json", R"({"scenes": ["Good", "Later"]})");
  Write("settings/layers.json", R"({"tags": ["Untagged"], "layers": ["Default"], "sortingLayers": ["Default"]})");
  Write("scenes/Good.json", R"({"name": "Good", "objects": [{"prefab": "Ball"}, {"prefab": "Ball", "name": "B2"}]})");
  Write("scenes/Renamed.json", R"({"name": "Other", "objects": []})");
  Write("prefabs/Ball.json", R"({"name": "Ball", "components": [{"type": "Probe", "flag": "yes"}]})");
  ContentReport report = ContentValidator::Check();
  EXPECT_EQ(report.scenes, 2);
  EXPECT_EQ(report.prefabs, 1);
  EXPECT_EQ(report.faults, (std::vector<std::string>{
                               (root_ / "prefabs/Ball.json").string() + ": components[0].flag: expected true or false, found string",
                               (root_ / "scenes/Renamed.json").string() + ": name: the file names its scene 'Other'"}));
  EXPECT_EQ(report.notes, (std::vector<std::string>{"build list: 'Later' has no scene file yet"}));
}
