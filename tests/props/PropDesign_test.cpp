/*
 * Runs one scene of broken props through two judges. The validator reads the content folder and
 * must name the faults, while the harness plays the same file and must show that a broken prop
 * logs its reason and then ignores presses. Both tests start from the files SetUp writes, so a
 * change to kBrokenProps has to be matched by the fault count, the log count and the press
 * positions further down.
 */
#include <algorithm>

#include "platform/backend/headless/Harness.h"
#include "platform/content/ContentValidator.h"
#include "statics/CameraControllerStatics.h"
#include "support/ContentTest.h"

namespace {
// Props whose designer data cannot work, each broken in one way the validator reports.
const char* kBrokenProps = R"({"name": "Broken", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Box", "children": [
    {"name": "Plain", "components": [{"type": "BoxCollider2D"}]},
    {"name": "Tray", "components": [{"type": "BoxCollider2D"}, {"type": "PlacingObjectData"}],
     "children": [{"name": "Pebble"}]},
    {"name": "Door", "components": [{"type": "BoxCollider2D"},
      {"type": "LockerObject", "arrayOfAreaUnderConsidration": ["Box/Plain", "Box/Tray"]}]}]},
  {"name": "Cabinet", "components": [{"type": "LockerObject", "isAngleBased": false}]},
  {"name": "Crate", "position": [3, 0, 0], "components": [{"type": "BoxCollider2D"},
    {"type": "ObjectGenerator", "arrayOfObjectsHolding": ["Crate/Rock"], "instantiationPoint": "Crate"}],
   "children": [{"name": "Rock"}]},
  {"name": "Bell", "position": [-3, 0, 0], "components": [{"type": "BoxCollider2D"},
    {"type": "SwitcherObject", "isParticleSystemBased": true, "isParticleLoopBased": false}]},
  {"name": "Sign", "components": [{"type": "BoxCollider2D"}, {"type": "SpriteRenderer"},
    {"type": "StateChangerObject", "isSpriteBased": true, "arrayOfSpritesToChangeWith": [null]}]},
  {"name": "Flag", "components": [{"type": "BoxCollider2D"}, {"type": "Animator", "clips": ["Wave"]},
    {"type": "StateChangerObject", "arrayOfAnimatioinClips": ["Wave", "Windy"]}]}
]})";

class PropDesign : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    Write("settings/build.json", R"({"scenes": ["Broken"]})");
    Write("settings/layers.json",
          R"({"tags": ["Untagged", "MainCamera"], "layers": ["Default", "InteractableObject"], "sortingLayers": ["Default"]})");
    // Both clips exist as files, so "Windy" is at fault only because the Flag's Animator does not
    // list it, not because it cannot be loaded.
    Write("anim/Wave.json", R"({"length": 1})");
    Write("anim/Windy.json", R"({"length": 1})");
    // Write returns the full path, which serves both as the prefix of the validator's messages and
    // as the argument of Harness::Load.
    path_ = Write("scenes/Broken.json", kBrokenProps);
  }
  std::string path_;
};

TEST_F(PropDesign, TheValidatorNamesEveryPropThatCannotWork) {
  ContentReport report = ContentValidator::Check();
  // Matches a part of a message, so the expectations can leave out the path in front or any text
  // that follows.
  auto has = [&](const std::string& fragment) {
    return std::any_of(report.faults.begin(), report.faults.end(),
                       [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
  };
  EXPECT_TRUE(has(path_ + ": Box/Door#LockerObject: arrayOfAreaUnderConsidration[0] 'Box/Plain' carries no PlacingObjectData"))
      << ::testing::PrintToString(report.faults);
  // The Door has two faults of its own: Plain is no placing area at all, and Tray is one without
  // points whose child is no Interactable.
  EXPECT_TRUE(has("Box/Door#LockerObject: 'Box/Tray/Pebble' lies in a point-less area of the locker but carries no Interactable"));
  EXPECT_TRUE(has("Cabinet#LockerObject: OpenStateImage is not set"));
  EXPECT_TRUE(has("Crate#ObjectGenerator: arrayOfObjectsHolding[0] 'Crate/Rock' carries no Interactable"));
  EXPECT_TRUE(has("Bell#SwitcherObject: a one-shot particle switch needs an effect"));
  EXPECT_TRUE(has("Sign#StateChangerObject: arrayOfSpritesToChangeWith[0] is no picture"));
  EXPECT_TRUE(has("Flag#StateChangerObject: arrayOfAnimatioinClips[1] 'Windy' is no state of its Animator"));
  // Entry 0 is "Wave", which the Animator does have, so only entry 1 may be reported.
  EXPECT_FALSE(has("arrayOfAnimatioinClips[0]"));
  // Seven faults are matched by their text above; the count of eight leaves room for just one
  // more, so a new false alarm fails the test.
  EXPECT_EQ(report.faults.size(), 8u) << ::testing::PrintToString(report.faults);
}

TEST_F(PropDesign, InPlayABrokenPropSaysSoOnceAndDoesNothing) {
  Harness harness;
  ASSERT_TRUE(harness.Load(path_));
  harness.Step(2);
  int lines = 0;
  // The comparison adds 1 for a line holding the phrase and 0 otherwise. Door, Cabinet, Crate,
  // Bell, Sign and Flag give 6: the Door logs one line although the validator finds two faults in
  // it.
  for (auto& line : Debug::Lines()) lines += line.find(") does nothing: ") != std::string::npos;
  EXPECT_EQ(lines, 6) << "one line for each broken prop";
  EXPECT_TRUE(Debug::Contains("Bell (SwitcherObject) does nothing: a one-shot particle switch needs an effect"));
  // Aims at the Bell's position in the scene text; the next press aims at the Crate's. A working
  // prop pauses the camera while pressed, so a flag that stays false shows the press was not
  // taken.
  harness.PressWorld({-3, 0});
  EXPECT_FALSE(CameraControllerStatics::stop) << "the bell takes no press";
  harness.Release();
  harness.PressWorld({3, 0});
  EXPECT_FALSE(CameraControllerStatics::stop) << "nor does the crate";
  // The Rock still has its parent, so the press handed nothing out.
  EXPECT_FALSE(harness.Find("Crate/Rock")->parent() == nullptr);
}
}  // namespace
