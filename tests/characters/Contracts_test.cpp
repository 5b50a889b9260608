/*
 * Checks that the content validator reports exactly the expected faults for street scenes with
 * people. A JSON template with marked slots is filled first with a case's changes and then with
 * sound values, read by SceneFile and passed to ContentValidator, and the faults are compared as
 * whole sorted lists. A missing report, an extra one or a reworded one therefore fails the case. A
 * separate test at the end uses a small scene of its own for a tagged object without a
 * CharacterManager.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/content/ContentValidator.h"
#include "platform/content/SceneFile.h"
#include "platform/core/EngineTest.h"

namespace {
// A person as the street's are built. <SLOT> marks what a case may change, per person:
// "<Mia TAG>" is Mia's tag.
const std::string kPerson = R"({"name": "NAME", "tag": "<NAME TAG>", "components": [
    {"type": "BoxCollider2D", "size": [0.8, 1.6]}, {"type": "Animator"},
    {"type": "CharacterManager", "AutoGetParts": true, "arrayOfDress": ["PATH/Outfit 0", "PATH/Outfit 1"]}],
  "children": [
    {"name": "SpriteMeshes", "children": [
      {"name": "LeftArm_2", "components": [{"type": "SkinnedSpriteMesh"}], "children": [
        {"name": "LeftArm_3", "children": [{"name": "LeftHand",
          "components": [{"type": "BoxCollider2D"}, {"type": "PlacingObjectData"}], "children": [{"name": "Point"}]}]}]},
      {"name": "RightArm_2", "components": [{"type": "SkinnedSpriteMesh"}], "children": [
        {"name": "RightArm_3", "children": [<NAME HAND>]}]},
      {"name": "Torso", "components": [{"type": "SkinnedSpriteMesh"}],
       "children": [{"name": "Top 1", "active": <NAME PIECE SHOWN>}]}]},
    {"name": "Outfit 0", "active": <NAME WEARS 0>, "components": [{"type": "Outfit"}]},
    {"name": "Outfit 1", "active": <NAME WEARS 1>,
     "components": [{"type": "Outfit", "pieces": ["PATH/SpriteMeshes/Torso/Top 1"]}]}]})";
// The sound text for the right hand's slot. The left hand is written out in the person template,
// so cases can vary the right one alone; an empty text leaves RightArm_3 without children.
const std::string kHand = R"({"name": "RightHand",
    "components": [{"type": "BoxCollider2D"}, {"type": "PlacingObjectData"}], "children": [{"name": "Point"}]})";

// The label becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. A slot is written in full with its brackets, such as "<Kofi TAG>", because a slot
// that matches nothing is passed over silently and the scene stays sound.
struct ContractCase {
  const char* label;
  std::vector<std::pair<std::string, std::string>> changes;  // {slot, text}
  std::vector<std::string> faults;                           // after "street.json: "
};

// Replaces every occurrence. The search resumes after the inserted text, so a replacement may
// contain `from` without looping: "-" to "--" turns "a-b" into "a--b". `from` must not be empty,
// since an empty string is found at every position and the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Mia and Kofi on the two points of the bar, both wearing outfit 0 of two, and a coat holding
// outfit 1 on the pavement.
std::string Scene(const ContractCase& c) {
  std::string scene = R"({"name": "Street", "objects": [
      {"name": "Button", "components": [{"type": "Button"}]},
      {"name": "Bar", "components": [{"type": "SpriteRenderer"},
        {"type": "CharacterBarController", "characterPanelTransform": "Button", "arrayOfStandingPoints": <POINTS>}],
        "children": [{"name": "Point 1", "children": [MIA]}, {"name": "Point 2", "children": [KOFI]}]},
      {"name": "Pavement", "tag": "<GROUND>", "components": [{"type": "BoxCollider2D"}]},
      {"name": "Coat", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
        {"type": "ClothAttacherObjects", "targetObjectTag": "Character", "currentIndexHolding": <HOLDING>,
         "arrayOfFoldedTextures": <FOLDED>}]}]})";
  // NAME is filled before the person goes into the scene, which turns "<NAME TAG>" into "<Mia
  // TAG>" and gives the two people separate slots. PATH must match the place under the bar, as the
  // outfit references are full paths.
  scene = Replace(scene, "MIA", Replace(Replace(kPerson, "NAME", "Mia"), "PATH", "Bar/Point 1/Mia"));
  scene = Replace(scene, "KOFI", Replace(Replace(kPerson, "NAME", "Kofi"), "PATH", "Bar/Point 2/Kofi"));
  // The case goes first. Once it has put 2 in place of "<HOLDING>", the slot is gone and the sound
  // value 1 below finds nothing to replace; in the reverse order no change would take effect.
  for (auto& [slot, text] : c.changes) scene = Replace(scene, slot, text);
  const std::vector<std::pair<std::string, std::string>> sound{
      {"<POINTS>", R"(["Bar/Point 1", "Bar/Point 2"])"},
      {"<GROUND>", "Ground"},
      {"<HOLDING>", "1"},
      {"<FOLDED>", R"(["people/folded_0", "people/folded_1", "people/folded_2"])"}};
  for (auto& [slot, text] : sound) scene = Replace(scene, slot, text);
  // Fills whatever slots the case left for each person: tagged, with a right hand, wearing outfit
  // 0 and with the piece of outfit 1 hidden.
  for (const char* name : {"Mia", "Kofi"}) {
    std::string who = std::string("<") + name;
    scene = Replace(scene, who + " TAG>", "Character");
    scene = Replace(scene, who + " HAND>", kHand);
    scene = Replace(scene, who + " PIECE SHOWN>", "false");
    scene = Replace(scene, who + " WEARS 0>", "true");
    scene = Replace(scene, who + " WEARS 1>", "false");
  }
  return scene;
}

class PeopleContracts : public EngineTest, public ::testing::WithParamInterface<ContractCase> {};

TEST_P(PeopleContracts, TheValidatorNamesTheObjectAndWhatItLacks) {
  const ContractCase& c = GetParam();
  std::vector<std::string> faults;
  // Reading and checking share one list, so a fault found while reading also counts in the
  // comparison. The scene must be tested before it is dereferenced below.
  auto scene = SceneFile::ReadText(Scene(c), "street.json", faults);
  ASSERT_TRUE(scene) << ::testing::PrintToString(faults);
  std::vector<std::string> notes;
  ContentValidator::CheckScene("street.json", *scene, faults, notes);
  std::vector<std::string> expected;
  for (auto& f : c.faults) expected.push_back("street.json: " + f);
  // Both lists are sorted because the order of the reports is not part of the contract, while
  // their number and wording are. The notes are collected but not compared.
  std::sort(faults.begin(), faults.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(faults, expected);
}

// The "sound" case changes nothing and expects no fault, which ties the faults of the other cases
// to their changes. Some changes are chosen to isolate one rule: holding 2 exceeds the two outfits
// of both people, giving two faults, but stays within the three folded pictures. For the pictures,
// the coat holds 0 and Kofi wears 1 while only picture 0 exists, so the fault comes from an outfit
// that is worn, not held.
INSTANTIATE_TEST_SUITE_P(
    Street, PeopleContracts,
    ::testing::Values(
        ContractCase{"sound", {}, {}},
        ContractCase{"untagged_character", {{"<Kofi TAG>", "Untagged"}},
                     {"Bar/Point 2/Kofi: a character is tagged \"Character\", not \"Untagged\""}},
        ContractCase{"a_hand_without_its_point", {{"<Mia HAND>", R"({"name": "Sleeve"})"}},
                     {"Bar/Point 1/Mia/SpriteMeshes/RightArm_2/RightArm_3/Sleeve: the right hand area is a placing "
                      "area whose first child is the holding point"}},
        ContractCase{"one_hand", {{"<Mia HAND>", ""}},
                     {"Bar/Point 1/Mia: no right hand area: no active \"RightArm_3\" with a first child"}},
        ContractCase{"outfit_beyond_the_characters", {{"<HOLDING>", "2"}},
                     {"Bar/Point 1/Mia: no outfit 2 in arrayOfDress, which a cloth of the scene can bring",
                      "Bar/Point 2/Kofi: no outfit 2 in arrayOfDress, which a cloth of the scene can bring"}},
        ContractCase{"outfit_beyond_the_folded_pictures",
                     {{"<HOLDING>", "0"}, {"<FOLDED>", R"(["people/folded_0"])"}, {"<Kofi WEARS 0>", "false"},
                      {"<Kofi WEARS 1>", "true"}},
                     {"Coat: no folded picture for outfit 1, which is worn or held in the scene"}},
        ContractCase{"two_outfits_worn", {{"<Kofi WEARS 1>", "true"}},
                     {"Bar/Point 2/Kofi: 2 outfits of arrayOfDress are active, not 1"}},
        ContractCase{"no_floor", {{"<GROUND>", "Untagged"}},
                     {"Coat: no active object tagged \"Ground\" for the cloth to fall to"}},
        ContractCase{"fewer_points_than_people", {{"<POINTS>", R"(["Bar/Point 1"])"}},
                     {"Bar: the bar has 1 standing points for the scene's 2 characters"}},
        ContractCase{"outfit_piece_shown", {{"<Mia PIECE SHOWN>", "true"}},
                     {"Bar/Point 1/Mia/SpriteMeshes/Torso/Top 1: an outfit's pieces are written inactive: the outfit "
                      "shows them"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The statue stands on the bar with the tag but no components. The bar collects its points itself
// here instead of listing them, and the exact comparison also shows that this brings no fault of
// its own.
TEST(PeopleContractsOfTheBar, AnObjectTaggedCharacterCarriesACharacterManager) {
  std::vector<std::string> faults;
  auto scene = SceneFile::ReadText(R"({"name": "S", "objects": [{"name": "Button", "components": [{"type": "Button"}]},
      {"name": "Bar", "components": [{"type": "SpriteRenderer"},
        {"type": "CharacterBarController", "characterPanelTransform": "Button", "isAutoGetStandingPoints": true}],
        "children": [{"name": "Point", "children": [{"name": "Statue", "tag": "Character"}]}]}]})",
                                   "s.json", faults);
  ASSERT_TRUE(scene);
  std::vector<std::string> notes;
  ContentValidator::CheckScene("s.json", *scene, faults, notes);
  EXPECT_EQ(faults, (std::vector<std::string>{"s.json: Bar/Point/Statue: an object tagged \"Character\" carries a CharacterManager"}));
}
}  // namespace
