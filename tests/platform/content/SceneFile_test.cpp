/*
 * Checks how scene JSON becomes live objects, and how faulty JSON is turned down. One group of
 * tests loads text or files through the harness and looks at the resulting objects, the hook log
 * and the active scene; the other calls the reader directly and expects a null result with faults
 * that name file, JSON path and reason. Tables of bad input drive the parameterised tests, which
 * first write the prefab files that some of their cases need.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/Harness.h"
#include "platform/content/ContentValidator.h"
#include "platform/content/SceneFile.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "support/ContentTest.h"

namespace {
// Wraps object entries in a minimal valid scene; an empty string gives a scene without objects.
std::string Scene(const std::string& objects) { return R"({"name": "S", "objects": [)" + objects + "]}"; }

// Reads text that must fail. The null check is an EXPECT, so a scene accepted by mistake marks the
// test failed yet still returns the list for the caller to compare.
std::vector<std::string> FaultsOf(const std::string& text) {
  std::vector<std::string> faults;
  EXPECT_EQ(SceneFile::ReadText(text, "bad.json", faults), nullptr);
  return faults;
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
  return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(fragment) != std::string::npos; });
}
}  // namespace

class SceneFiles : public ContentTest {
 protected:
  Harness harness;
};

TEST_F(SceneFiles, AwakeAndOnEnableRunInFileOrderAfterEveryFieldIsBound) {
  // A refers forward to B, which comes later in the file, so the target can be logged on waking
  // only if B exists before A wakes.
  ASSERT_TRUE(harness.LoadJson(Scene(R"(
    {"name": "A", "components": [{"type": "Probe", "target": "B"}],
     "children": [{"name": "C", "components": [{"type": "Probe"}]}]},
    {"name": "Off", "active": false, "components": [{"type": "Probe"}]},
    {"name": "B", "components": [{"type": "Probe", "target": "A/C"}]})")));
  // Off is inactive and so logs nothing; C follows A because children come before the next root.
  EXPECT_EQ(Probe::calls,
            (std::vector<std::string>{"A.Awake->B", "A.OnEnable", "C.Awake", "C.OnEnable", "B.Awake->C", "B.OnEnable"}));
  Probe::calls.clear();
  harness.Step();
  EXPECT_EQ(Probe::calls, (std::vector<std::string>{"A.Start", "C.Start", "B.Start"}));
  // The scene is known by the name the harness gives it, not by the 'S' in its text.
  EXPECT_EQ(SceneManager::activeSceneName(), "Fixture");
}

TEST_F(SceneFiles, ALoadReplacesTheSceneButKeepsSurvivors) {
  ASSERT_TRUE(harness.LoadJson(Scene(R"({"name": "Bench"}, {"name": "Music"})"), "First"));
  Ref<GameObject> bench = harness.Find("Bench");
  Ref<GameObject> music = harness.Find("Music");
  ASSERT_TRUE(bench && music);
  music->DontDestroyOnLoad();
  ASSERT_TRUE(harness.LoadJson(Scene(R"({"name": "Door"})"), "Second"));
  EXPECT_EQ(bench, nullptr);
  EXPECT_EQ(music.get(), harness.Find("Music"));
  EXPECT_NE(harness.Find("Door"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
}

TEST_F(SceneFiles, AFaultyFileLeavesTheCurrentSceneRunning) {
  ASSERT_TRUE(harness.LoadJson(Scene(R"({"name": "Bench"})"), "Good"));
  // The string "3" isn't turned into a number, and this one fault refuses the file before the
  // running scene is touched.
  EXPECT_FALSE(harness.LoadJson(Scene(R"({"name": "X", "components": [{"type": "Probe", "count": "3"}]})"), "Bad"));
  EXPECT_NE(harness.Find("Bench"), nullptr);
  EXPECT_EQ(harness.Find("X"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "Good");
  EXPECT_TRUE(Debug::Contains("Bad: objects[0].components[0].count: expected a number, found string"));
  EXPECT_TRUE(Debug::Contains("Scene 'Bad' couldn't be loaded: 1 fault"));
}

TEST_F(SceneFiles, AContentSceneMustCarryItsOwnName) {
  // A file in the content folder has to name its scene as the file is called, unlike fixture text,
  // which says 'S' and loads under other names.
  Write("scenes/2. OutsideScene.json", R"({"name": "Outside", "objects": []})");
  EXPECT_FALSE(harness.Load("2. OutsideScene"));
  EXPECT_TRUE(Debug::Contains("name: the file names its scene 'Outside'"));
  Write("scenes/2. OutsideScene.json", R"({"name": "2. OutsideScene", "objects": [{"name": "Street"}]})");
  EXPECT_TRUE(harness.Load("2. OutsideScene"));
  EXPECT_NE(harness.Find("Street"), nullptr);
}

TEST_F(SceneFiles, AFixtureStandsInForABuildListSceneLoadedAtTheFrameEnd) {
  SceneLoader::AddFixtureFile("3. ATM Scene", Write("atm.json", Scene(R"({"name": "Cash Machine"})")));
  ASSERT_TRUE(harness.LoadJson(Scene(R"({"name": "Street"})"), "2. OutsideScene"));
  // The load waits for the end of the frame, so Street is still found until Step has run.
  SceneManager::LoadScene("3. ATM Scene");
  EXPECT_NE(harness.Find("Street"), nullptr);
  harness.Step();
  EXPECT_EQ(harness.Find("Street"), nullptr);
  EXPECT_NE(harness.Find("Cash Machine"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "3. ATM Scene");
}

TEST_F(SceneFiles, CanLoadAsksForTheBuildListAndAFileOrFixtureWithoutReadingIt) {
  EXPECT_FALSE(SceneManager::CanLoad("4. Office Scene")) << "no file yet";
  Write("scenes/4. Office Scene.json", "not even JSON");
  EXPECT_TRUE(SceneManager::CanLoad("4. Office Scene")) << "there, though it will fail when loaded";
  SceneLoader::AddFixture("3. ATM Scene", Scene(""));
  EXPECT_TRUE(SceneManager::CanLoad("3. ATM Scene"));
  // A fixture supplies a scene's text but doesn't add its name to the build list, so both
  // conditions must hold.
  SceneLoader::AddFixture("Elsewhere", Scene(""));
  EXPECT_FALSE(SceneManager::CanLoad("Elsewhere")) << "not in the build list";
  // This would lead back to the file written above if names were treated as paths.
  EXPECT_FALSE(SceneManager::CanLoad("../scenes/4. Office Scene"));
}

TEST_F(SceneFiles, ReferencesResolveToObjectsAndComponentsIncludingTheirOwnObject) {
  // A plain path names an object, and '#Probe' after it picks the component on that object. Self
  // refers to itself, so its references need an object whose fields are still being filled.
  ASSERT_TRUE(harness.LoadJson(Scene(R"(
    {"name": "Self", "components": [{"type": "Probe", "target": "Self", "other": "Self#Probe",
                                     "points": ["Self/P 1", "Self/P 2"], "offset": [1, 2]}],
     "children": [{"name": "P 1"}, {"name": "P 2"}]})")));
  auto* probe = harness.Find<Probe>("Self");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->target.get(), probe->gameObject());
  EXPECT_EQ(probe->other.get(), probe);
  ASSERT_EQ(probe->points.size(), 2u);
  EXPECT_EQ(probe->points[1].get(), harness.Find("Self/P 2"));
  // Two numbers are enough for a vector; z is then 0.
  EXPECT_EQ(probe->offset, Vector3(1, 2, 0));
}

TEST_F(SceneFiles, PrefabInstancesTakeTheirOverridesAndKeepTheirOwnReferences) {
  // Ball/Shadow is written from the prefab's own root; each instance has to resolve it within
  // itself, even when renamed.
  Write("prefabs/Ball.json", R"({"name": "Ball", "position": [1, 2, 0],
    "components": [{"type": "Probe", "count": 1, "label": "ball", "target": "Ball/Shadow"}],
    "children": [{"name": "Shadow"}]})");
  // Ball 2 overrides the count and adds a reference by full scene path to its sibling, which comes
  // later in the file.
  ASSERT_TRUE(harness.LoadJson(Scene(R"({"name": "Street", "children": [
    {"prefab": "Ball", "name": "Ball 2", "position": [5, 0, 0],
     "components": [{"type": "Probe", "count": 7, "other": "Street/Ball#Probe"}]},
    {"prefab": "Ball"}]})")));
  auto* second = harness.Find<Probe>("Street/Ball 2");
  auto* first = harness.Find<Probe>("Street/Ball");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(second->count, 7);
  EXPECT_EQ(second->label, "ball");
  EXPECT_EQ(second->transform().localPosition(), Vector3(5, 0, 0));
  // Matching by the written name 'Ball' would have led to the sibling's Shadow instead of this
  // one.
  EXPECT_EQ(second->target.get(), harness.Find("Street/Ball 2/Shadow"));
  EXPECT_EQ(second->other.get(), first);
  EXPECT_EQ(first->count, 1);
  EXPECT_EQ(first->transform().localPosition(), Vector3(1, 2, 0));
  EXPECT_EQ(first->target.get(), harness.Find("Street/Ball/Shadow"));
}

TEST_F(SceneFiles, EveryFaultOfAFileIsReportedAtOnce) {
  auto faults = FaultsOf(Scene(R"(
    {"name": "A", "tag": "Nope", "components": [{"type": "Nope"}, {"type": "Probe", "flag": 1}]})"));
  EXPECT_EQ(faults, (std::vector<std::string>{"bad.json: objects[0].tag: unknown tag 'Nope'",
                                              "bad.json: objects[0].components[0].type: unknown component type 'Nope'",
                                              "bad.json: objects[0].components[1].flag: expected true or false, found number"}));
}

// Object entries are read while the file is still being parsed; what is reported must still
// be decided by the whole file.
TEST_F(SceneFiles, FaultsFollowTheWholeFile) {
  struct Case {
    std::string text;
    std::vector<std::string> faults;
  };
  // Scene-level faults are listed before those of objects, even though the objects come first in
  // the text. A repeated key counts by its last value, so the faults of the first list vanish in
  // the second and third cases. A bad entry doesn't stop the entries after it. Broken syntax
  // replaces everything gathered so far: the last text is 65 characters long, so its input ends at
  // column 66.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "tag": "Nope"}], "name": 3, "extra": 1})",
       {"bad.json: extra: unknown key", "bad.json: name: expected the scene's name as a string",
        "bad.json: objects[0].tag: unknown tag 'Nope'"}},
      {R"({"name": "S", "objects": [{"name": "A", "tag": "Nope"}], "objects": [{"name": "B"}, {"tag": "Untagged"}]})",
       {"bad.json: objects[1]: missing name"}},
      {R"({"name": "S", "objects": [{"name": "A", "tag": "Nope"}], "objects": 5})",
       {"bad.json: objects: expected a list of objects"}},
      {R"({"name": "S", "objects": [{"name": "A", "tag": "Nope"}, 4, {"name": "B", "objects": []}]})",
       {"bad.json: objects[0].tag: unknown tag 'Nope'", "bad.json: objects[1]: expected an object entry, found number",
        "bad.json: objects[2].objects: unknown key"}},
      {R"({"name": "S", "objects": [{"name": "A", "tag": "Nope"}, {"name": )",
       {"bad.json: parse error at line 1, column 66: syntax error while parsing value - unexpected end of input; "
        "expected '[', '{', or a literal"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FaultsOf(c.text), c.faults) << c.text;
}

// One row of the table: the entries to wrap in a scene, and the fragment of the fault they must
// cause.
struct BadFile {
  const char* what;
  std::string objects;
  std::string fault;
  // GoogleTest finds this by argument lookup and prints the short title; without it, a failing
  // case would be shown as raw bytes.
  friend void PrintTo(const BadFile& f, std::ostream* os) { *os << f.what; }
};

class SceneFileFaults : public ContentTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneFileFaults, NameTheFileTheJsonPathAndTheReason) {
  // Ball's root has just a Marker, which the case overriding its Probe depends on.
  Write("prefabs/Ball.json", R"({"name": "Ball", "components": [{"type": "Marker"}]})");
  auto faults = FaultsOf(Scene(GetParam().objects));
  EXPECT_TRUE(AnyContains(faults, GetParam().fault)) << ::testing::PrintToString(faults);
}

// A row breaks one rule. Some values fit their type and fail on the range alone: 2147483647 is a
// valid int but outside -100000 to 100000, and 1e30 fits a float but not the scale limit of 1000.
// In contrast, 1e300 is too large for a float, which ends near 3.4e38. Paths are resolved one name
// at a time, so the fault can say where it stopped: A/B/Nope gets as far as A/B. Indexes count
// from 0, so PlacingObjectData after a collider is components[1].
INSTANTIATE_TEST_SUITE_P(
    Table, SceneFileFaults,
    ::testing::Values(
        BadFile{"unknown field", R"({"name": "A", "components": [{"type": "Probe", "cuont": 1}]})",
                "bad.json: objects[0].components[0].cuont: unknown field of Probe"},
        BadFile{"wrong value type", R"({"name": "A", "components": [{"type": "Probe", "count": 1.5}]})",
                "bad.json: objects[0].components[0].count: expected a whole number"},
        BadFile{"float out of range", R"({"name": "A", "components": [{"type": "Probe", "speed": 1e300}]})",
                "bad.json: objects[0].components[0].speed: number out of range"},
        BadFile{"wrong item in a list", R"({"name": "A", "components": [{"type": "Probe", "points": ["A", 3]}]})",
                "bad.json: objects[0].components[0].points: [1]: expected a scene path, found number"},
        BadFile{"deep path", R"({"name": "A", "children": [{"name": "B"}, {"name": "C",
                 "components": [{"type": "Probe", "target": "A/B/Nope"}]}]})",
                "bad.json: objects[0].children[1].components[0].target: 'A/B/Nope' resolves to no object: "
                "'A/B' has no child 'Nope'"},
        BadFile{"no such root", R"({"name": "A", "components": [{"type": "Probe", "target": "Street"}]})",
                "'Street' resolves to no object: no root object is named 'Street'"},
        BadFile{"ambiguous path", R"({"name": "A", "children": [{"name": "P"}, {"name": "P"}],
                 "components": [{"type": "Probe", "target": "A/P"}]})",
                "bad.json: objects[0].components[0].target: 'A/P' is ambiguous: 2 objects named 'P' are under 'A'"},
        BadFile{"malformed path", R"({"name": "A", "components": [{"type": "Probe", "target": "A//B"}]})",
                "'A//B' is not a scene path"},
        BadFile{"component of the wrong type", R"({"name": "A", "components": [{"type": "Probe", "other": "B"}]},
                 {"name": "B", "components": [{"type": "Marker"}]})",
                "bad.json: objects[0].components[0].other: 'B' has no component of type Probe"},
        BadFile{"unknown layer", R"({"name": "A", "layer": "Nope"})", "bad.json: objects[0].layer: unknown layer 'Nope'"},
        BadFile{"unknown key", R"({"name": "A", "colour": "red"})", "bad.json: objects[0].colour: unknown key"},
        BadFile{"short position", R"({"name": "A", "position": [1]})",
                "bad.json: objects[0].position: expected a list of 2 to 3 numbers"},
        BadFile{"missing name", R"({"tag": "Untagged"})", "bad.json: objects[0]: missing name"},
        BadFile{"slash in a name", R"({"name": "A/B"})", "bad.json: objects[0].name: a name may not hold '/'"},
        BadFile{"missing prefab", R"({"prefab": "Nope"})", "bad.json: objects[0].prefab: prefab 'Nope':"},
        BadFile{"prefab outside its folder", R"({"prefab": "../scenes/x"})",
                "bad.json: objects[0].prefab: '../scenes/x' is not a prefab name"},
        BadFile{"override of a missing component", R"({"prefab": "Ball", "components": [{"type": "Probe"}]})",
                "bad.json: objects[0].components[0].type: the prefab's root has no Probe to override"},
        BadFile{"sorting order beyond the range",
                R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingOrder": 2147483647}]})",
                "bad.json: objects[0].components[0].sortingOrder: expected a whole number from -100000 to 100000"},
        BadFile{"placing order beyond the range", R"({"name": "A", "components": [{"type": "BoxCollider2D"},
                 {"type": "PlacingObjectData", "sortingOrderOfPlacingObject": -2147483648}]})",
                "bad.json: objects[0].components[1].sortingOrderOfPlacingObject: expected a whole number from "
                "-100000 to 100000"},
        BadFile{"huge scale", R"({"name": "A", "scale": [1e30, 1e30, 1]})",
                "bad.json: objects[0].scale: expected numbers from -1000 to 1000"},
        BadFile{"far position", R"({"name": "A", "position": [0, -1e9]})",
                "bad.json: objects[0].position: expected numbers from -100000 to 100000"},
        BadFile{"wild rotation", R"({"name": "A", "rotation": [0, 0, 1e20]})",
                "bad.json: objects[0].rotation: expected numbers from -3600 to 3600"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in a case name, so the spaces of
      // the title are replaced; titles also have to be unique within the table.
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

struct HostileFile {
  const char* what;
  std::function<std::string()> text;  // made when the case runs: some are large
  std::string fault;
  friend void PrintTo(const HostileFile& f, std::ostream* os) { *os << f.what; }
};

class HostileSceneFiles : public ContentTest, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileSceneFiles, AreRejectedWithAClearFault) {
  // A cycle of length one and, with Ping and Pong, of length two.
  Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
  Write("prefabs/Ping.json", R"({"name": "Ping", "children": [{"prefab": "Pong"}]})");
  Write("prefabs/Pong.json", R"({"name": "Pong", "children": [{"prefab": "Ping"}]})");
  // U, V and W multiply without a cycle: U holds 1 + 50 = 51 objects, V 1 + 50 * 51 = 2551, and W
  // 1 + 50 * 2551 = 127551, past the limit of 100000. Three small files are thus enough to ask for
  // a huge scene.
  std::string wide = R"({"name": "U", "children": [)";
  for (int i = 0; i < 50; ++i) wide += std::string(i ? "," : "") + R"({"name": "u"})";
  Write("prefabs/U.json", wide + "]}");
  for (auto [name, inner] : {std::pair{"V", "U"}, std::pair{"W", "V"}}) {
    std::string text = std::string(R"({"name": ")") + name + R"(", "children": [)";
    for (int i = 0; i < 50; ++i) text += std::string(i ? "," : "") + R"({"prefab": ")" + inner + R"("})";
    Write(std::string("prefabs/") + name + ".json", text + "]}");
  }
  // Written to disk and read by path, so that the size limit and the file's name in the faults are
  // covered too.
  std::string path = Write("scenes/hostile.json", GetParam().text());
  std::vector<std::string> faults;
  EXPECT_EQ(SceneFile::Read(path, faults), nullptr);
  EXPECT_TRUE(AnyContains(faults, GetParam().fault)) << ::testing::PrintToString(faults);
}

// Sizes pass their limit clearly: 200000 brackets against 128 levels, 100000 bytes against 65536.
// The 17 MB file also holds an overlong string, yet its fault must be about the size of the file.
// A cycle is named by its whole route and blamed on the file that closes it, so Ping -> Pong ->
// Ping is found in Pong.json.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileSceneFiles,
    ::testing::Values(
        HostileFile{"truncated", [] { return std::string(R"({"name": "S", "objects": [{"name": "A")"); }, "hostile.json: parse error at line 1"},
        HostileFile{"not a scene", [] { return std::string("[1, 2]"); }, "hostile.json: expected a scene object"},
        HostileFile{"wrong types", [] { return std::string(R"({"name": 3, "objects": {}})"); }, "hostile.json: name: expected the scene's name as a string"},
        HostileFile{"deep nesting", [] { return std::string(200000, '['); }, "hostile.json: line 1: nested deeper than 128 levels"},
        HostileFile{"long string", [] { return Scene(R"({"name": ")" + std::string(100000, 'x') + R"("})"); },
                    "hostile.json: line 1: a string longer than 65536 bytes"},
        HostileFile{"huge file", [] { return Scene(R"({"name": ")" + std::string(17u << 20, 'x') + R"("})"); }, "hostile.json: larger than 16 MB"},
        HostileFile{"prefab placing itself", [] { return Scene(R"({"prefab": "Loop"})"); },
                    "Loop.json: children[0].prefab: prefab cycle: Loop -> Loop"},
        HostileFile{"prefabs placing each other", [] { return Scene(R"({"prefab": "Ping"})"); },
                    "Pong.json: children[0].prefab: prefab cycle: Ping -> Pong -> Ping"},
        HostileFile{"prefabs multiplying", [] { return Scene(R"({"prefab": "W"})"); }, "more than 100000 objects"}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

// Each file of a chain places the next, as its root or as its child. The chain is cut where it
// passes the nesting limit: one fault, neither a crash from recursion nor a parse of every file
// for every file.
class PrefabChains : public ContentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PrefabChains, EndInOneFaultAtTheDepthLimit) {
  const bool asChild = GetParam();
  constexpr int kFiles = 10000;
  auto name = [](int i) {
    std::string digits = std::to_string(i);
    // Padding to five digits makes the order by name the same as the order by number: P00009 comes
    // before P00010.
    return "P" + std::string(5 - digits.size(), '0') + digits;  // the validator reads them in this order
  };
  for (int i = 0; i < kFiles; ++i) {
    std::string next = name(i + 1);
    // The last file places nothing, so the chain ends there and doesn't refer to a missing prefab.
    std::string text = i + 1 == kFiles ? R"({"name": ")" + name(i) + R"("})"
                       : asChild      ? R"({"name": ")" + name(i) + R"(", "children": [{"prefab": ")" + next + R"("}]})"
                                      : R"({"name": ")" + name(i) + R"(", "prefab": ")" + next + R"("})";
    Write("prefabs/" + name(i) + ".json", text);
  }
  // P00000 to P00063 are 64 files, so the fault belongs to P00063, whose entry would open the
  // 65th.
  std::string limit = std::string("P00063.json: ") + (asChild ? "children[0].prefab" : "prefab") +
                      ": prefabs placed within one another more than 64 files deep";
  auto faults = FaultsOf(Scene(R"({"prefab": "P00000"})"));
  EXPECT_TRUE(AnyContains(faults, limit)) << ::testing::PrintToString(faults);
  EXPECT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);

  // The validator reads every file once: the chain is reported wherever it passes the limit
  // counted from the first file not read yet, so once in every 64 files.
  ContentReport report = ContentValidator::Check();
  EXPECT_EQ(report.prefabs, kFiles);
  EXPECT_TRUE(AnyContains(report.faults, limit)) << ::testing::PrintToString(report.faults);
  auto cuts = std::count_if(report.faults.begin(), report.faults.end(),
                            [](auto& f) { return f.find("more than 64 files deep") != std::string::npos; });
  // Cuts fall in P00063, P00127 and so on: 156 full runs of 64 use 9984 files, and the last 16 end
  // before the limit.
  EXPECT_EQ(cuts, kFiles / 64);
}

INSTANTIATE_TEST_SUITE_P(Table, PrefabChains, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AsChildren" : "AsRoots"; });
