/*
 * Validates whole content folders and compares the report's faults, notes and counts exactly. One
 * test checks the game's own content; the others write small JSON scenes, prefabs and settings
 * into a test folder before calling Check. Two component types registered here carry a scene rule,
 * which shows that such rules run once per scene even when a derived type inherits them.
 */
#include <algorithm>

#include "platform/content/ContentValidator.h"
#include "platform/reflect/ContentCheck.h"
#include "support/ContentTest.h"

namespace {
// A type with a rule about whole scenes: one lamp at most per scene, and a lamp notes its label.
class Lamp : public Component {
 public:
  std::string label;
  static void Fields(FieldList<Lamp>& f) { f.Add("label", &Lamp::label); }
  static void CheckContent(ContentCheck& check) {
    // Derived types and components under inactive objects are found too: the Hall scene below
    // counts 2, from a Lamp on A and a BrightLamp on C, whose parent B is inactive.
    auto lamps = check.Components<Lamp>();
    if (lamps.size() > 1) check.Fault("'" + check.sceneName() + "' holds " + std::to_string(lamps.size()) + " lamps");
    for (Lamp* lamp : lamps)
      if (!lamp->label.empty()) check.Note(*lamp, "label", lamp->label);
  }
};
// Inherits the rule, which still runs once per scene.
class BrightLamp : public Lamp {
 public:
  // Takes over the label field from the base, so content may set it on either type.
  static void Fields(FieldList<BrightLamp>& f) { f.Inherit<Lamp>(); }
};
// Registration lets the type names in the JSON below resolve to these classes.
REGISTER_COMPONENT(Lamp);
REGISTER_COMPONENT(BrightLamp);
}  // namespace

class ContentValidation : public ContentTest {};

TEST_F(ContentValidation, TheGameContentPasses) {
  ProcessState::ResetAll();  // back to the game's own content folder
  ContentReport report = ContentValidator::Check();
  EXPECT_TRUE(report.faults.empty()) << ::testing::PrintToString(report.faults);
}

TEST_F(ContentValidation, ListsEachFaultOfScenesAndPrefabsOnce) {
  // Later is listed without a scene file, which gives a note and no fault.
  Write("settings/build.json", R"({"scenes": ["Good", "Later"]})");
  Write("settings/layers.json", R"({"tags": ["Untagged"], "layers": ["Default"], "sortingLayers": ["Default"]})");
  // Uses the broken prefab twice, yet its fault must appear once, under the prefab's own file.
  Write("scenes/Good.json", R"({"name": "Good", "objects": [{"prefab": "Ball"}, {"prefab": "Ball", "name": "B2"}]})");
  Write("scenes/Renamed.json", R"({"name": "Other", "objects": []})");
  Write("prefabs/Ball.json", R"({"name": "Ball", "components": [{"type": "Probe", "flag": "yes"}]})");
  ContentReport report = ContentValidator::Check();
  // Good and Renamed: scene files count even when the build list leaves them out, and Later has no
  // file to count.
  EXPECT_EQ(report.scenes, 2);
  EXPECT_EQ(report.prefabs, 1);
  // The vectors are compared whole, so the order matters as well: the prefab's fault comes before
  // the scene's.
  EXPECT_EQ(report.faults, (std::vector<std::string>{
                               (root_ / "prefabs/Ball.json").string() + ": components[0].flag: expected true or false, found string",
                               (root_ / "scenes/Renamed.json").string() + ": name: the file names its scene 'Other'"}));
  EXPECT_EQ(report.notes, (std::vector<std::string>{"build list: 'Later' has no scene file yet"}));
}

TEST_F(ContentValidation, RunsEachTypesSceneRuleOnceOnEveryScene) {
  Write("settings/build.json", R"({"scenes": ["Hall", "Yard"]})");
  Write("settings/layers.json", R"({"tags": ["Untagged"], "layers": ["Default"], "sortingLayers": ["Default"]})");
  Write("scenes/Hall.json", R"({"name": "Hall", "objects": [
    {"name": "A", "components": [{"type": "Lamp", "label": "by the door"}]},
    {"name": "B", "active": false, "children": [{"name": "C", "components": [{"type": "BrightLamp"}]}]}]})");
  Write("scenes/Yard.json", R"({"name": "Yard", "objects": [{"name": "D", "components": [{"type": "BrightLamp"}]}]})");
  ContentReport report = ContentValidator::Check();
  // Yard holds a single lamp and so adds no fault. Hall is named once, although both registered
  // types have the rule.
  EXPECT_EQ(report.faults, (std::vector<std::string>{(root_ / "scenes/Hall.json").string() + ": 'Hall' holds 2 lamps"}));
  // A note gives the file, then object#type.field and the text. The unlabelled lamps add none.
  EXPECT_EQ(report.notes, (std::vector<std::string>{(root_ / "scenes/Hall.json").string() + ": A#Lamp.label: by the door"}));
}
