/*
 * Builds the smallest working cash machine as a JSON scene, breaks it one field at a time and
 * checks that the validator reports exactly that fault, then plays a broken one to see that it
 * stays shut. Machine makes the scene, WriteMachine stores it with the settings it needs, and
 * Faults runs the validator over the result. The unaltered machine is shown to be without faults,
 * so a fault in any other case comes from the field it replaces.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "games/ShowPopUp.h"
#include "platform/backend/headless/Harness.h"
#include "platform/content/ContentValidator.h"
#include "support/ContentTest.h"

namespace {
using nlohmann::json;

// A cash machine of the smallest kind: a hotspot, a panel with its close area, ten keys, the
// three option keys, the card, its slot, the display and three note templates; `fields` replace
// the pop-up's own.
json Machine(const json& fields) {
  auto box = [](const std::string& name, float x) {
    // The extra braces around the single component matter: a braced list of name and value pairs
    // becomes a JSON object, and one more pair of braces makes it an array holding that object.
    return json{{"name", name}, {"position", {x, 0, 0}}, {"components", {{{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}}}}};
  };
  // json::array() says outright that this is an empty list, which empty braces would not.
  json panel = {{"name", "Panel"}, {"active", false}, {"children", json::array()}};
  json keys = json::array();
  // Children and key paths are filled in the same pass, so index n of numberButton is the key for
  // digit n. The keys run from x -5 to x 4; key 5 shares x 0 with the hotspot, but its panel
  // starts inactive.
  for (int digit = 0; digit < 10; ++digit) {
    panel["children"].push_back(box("Key " + std::to_string(digit), digit - 5.0f));
    keys.push_back("Pop-ups/Panel/Key " + std::to_string(digit));
  }
  for (const char* key : {"BTN Ok", "BTN Cancel", "BTN Clear"}) panel["children"].push_back(box(key, 6));
  for (const char* part : {"Close", "Slot", "Tray"}) panel["children"].push_back(box(part, 7));
  panel["children"].push_back({{"name", "Card"}, {"components", {{{"type", "SpriteRenderer"}}}}});
  for (const char* note : {"Note 50", "Note 20", "Note 10"}) panel["children"].push_back({{"name", note}});
  json popUp = {{"type", "ShowPopUp"},
                {"popupObject", {"Hotspot"}},
                {"popup", {"Pop-ups/Panel"}},
                {"closingArea", {"Pop-ups/Panel/Close"}},
                {"numberButton", keys},
                {"optionButton", {"Pop-ups/Panel/BTN Ok", "Pop-ups/Panel/BTN Cancel", "Pop-ups/Panel/BTN Clear"}},
                {"arrayOfGeneratedNotes", {"Pop-ups/Panel/Note 50", "Pop-ups/Panel/Note 20", "Pop-ups/Panel/Note 10"}},
                {"cash", {50, 20, 10}},
                {"card", "Pop-ups/Panel/Card"},
                {"cardSlot", "Pop-ups/Panel/Slot"},
                {"numText", "Display/Amount"},
                {"showText", "Display/Amount/Prompt"},
                {"cashCol", "Pop-ups/Panel/Tray"}};
  // update swaps whole values and merges nothing: {"cash", {10, 20, 50}} replaces the complete
  // list, and a field absent above, such as digitLimit, is added. It has to come after the
  // defaults to win over them.
  popUp.update(fields);
  return {{"name", "Machine"},
          {"objects",
           {{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}},
            box("Hotspot", 0),
            {{"name", "Pop-ups"}, {"components", {popUp}}, {"children", {panel}}},
            {{"name", "Display"},
             {"components", {{{"type", "Canvas"}}}},
             {"children", {{{"name", "Amount"}, {"components", {{{"type", "Text"}}}}, {"children", {{{"name", "Prompt"}}}}}}}}}}};
}

// One way to break the machine: `fields` goes to Machine as its overrides, and `fault` is a part
// of the expected message. `what` doubles as the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct Broken {
  const char* what;
  json fields;
  const char* fault;
};
// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const Broken& broken, std::ostream* os) { *os << broken.what; }

class PopUpDesign : public ContentTest, public ::testing::WithParamInterface<Broken> {
 protected:
  // Returns the scene's path, with which every fault about it is expected to begin. The settings
  // list the scene for the build and declare the MainCamera tag that it uses.
  std::string WriteMachine(const json& fields) {
    Write("settings/build.json", R"({"scenes": ["Machine"]})");
    Write("settings/layers.json", R"({"tags": ["Untagged", "MainCamera"], "layers": ["Default", "InteractableObject"],
                                      "sortingLayers": ["Default", "PopUp_Layer", "Drag_Layer"]})");
    return Write("scenes/Machine.json", Machine(fields).dump());
  }
  static std::vector<std::string> Faults() { return ContentValidator::Check().faults; }
};

TEST_F(PopUpDesign, TheSmallestCashMachineIsSound) {
  WriteMachine(json::object());
  EXPECT_THAT(Faults(), ::testing::IsEmpty());
}

// Each way of breaking the machine that would make it pay wrongly, overflow or read past a list
// is named by the validator.
TEST_P(PopUpDesign, TheValidatorNamesAMachineThatCannotWork) {
  std::string path = WriteMachine(GetParam().fields);
  std::vector<std::string> faults = Faults();
  // Exactly one fault also means that a break sets off no second message. It is an ASSERT because
  // the lines below read faults[0].
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_THAT(faults[0], ::testing::StartsWith(path + ": "));
  EXPECT_THAT(faults[0], ::testing::HasSubstr(GetParam().fault));
}

// Ten digits could spell 9999999999, beyond a 32-bit int's 2147483647, while nine reach only
// 999999999. Notes of 50, 20 and 3 cannot make up 10, and with 50, 7 and 5 a greedy 7 out of 10
// leaves 3, which no note pays. Each case keeps the other rules intact: the four notes ending in 5
// are sorted and fit together, so only their number is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopUpDesign,
    ::testing::Values(
        Broken{"TenDigitsCouldLeaveInt", {{"digitLimit", 10}}, "digitLimit: expected a whole number from 1 to 9"},
        Broken{"NoDigits", {{"digitLimit", 0}}, "digitLimit: expected a whole number from 1 to 9"},
        Broken{"SmallestFirst", {{"cash", {10, 20, 50}}}, "cash must be sorted largest first"},
        Broken{"LastDoesNotDivideTen", {{"cash", {50, 20, 3}}}, "the last denomination must divide 10"},
        Broken{"ANoteThatOvershoots", {{"cash", {50, 7, 5}}}, "every denomination must be a multiple of the last"},
        Broken{"ANoteTooFew", {{"cash", {50, 20, 10, 5}}}, "cash and arrayOfGeneratedNotes differ in length"},
        Broken{"AHotspotTooMany", {{"popupObject", {"Hotspot", "Hotspot"}}}, "popupObject, popup and closingArea differ in length"},
        Broken{"NoCloseArea", {{"closingArea", json::array()}}, "popupObject, popup and closingArea differ in length"},
        Broken{"NineKeys", {{"numberButton", {"Pop-ups/Panel/Key 0"}}}, "numberButton must hold the ten keys 0 to 9"},
        Broken{"AStrangeKey", {{"optionButton", {"Pop-ups/Panel/Key 1"}}}, "the option key 'Key 1' is none of"}),
    [](const auto& info) { return std::string(info.param.what); });

// In play a broken machine says so once and opens nothing.
TEST_F(PopUpDesign, InPlayABrokenMachineOpensNothing) {
  std::string path = WriteMachine({{"cash", {10, 20, 50}}});
  Harness harness;
  ASSERT_TRUE(harness.Load(path));
  harness.Step(2);
  EXPECT_TRUE(Debug::Contains("Pop-ups (ShowPopUp) does nothing: cash must be sorted largest first, so the notes are paid out greedily"));
  // The hotspot's box reaches 0.25 to each side of the origin, so the press falls on it, and the
  // panel stays closed because of the machine rather than a miss.
  ASSERT_TRUE(harness.PressWorld({0, 0}));
  harness.Release();
  EXPECT_FALSE(harness.Find<ShowPopUp>("Pop-ups")->popupOn);
  EXPECT_FALSE(harness.Find("Pop-ups/Panel")->activeSelf());
}
}  // namespace
