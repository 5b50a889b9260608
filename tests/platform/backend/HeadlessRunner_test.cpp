/*
 * Runs the game without a window on a tiny fixture scene, steered by a script of input steps, and
 * checks the exit code and the JSON state it dumps. Options writes the script into the test's
 * folder and names the dump beside it; RunHeadless plays the script, and the tests read the dump
 * back. The final tests need no run: they give faulty text to the script parser and faulty
 * arguments to the option parser and compare the messages.
 */
#include <filesystem>
#include <fstream>

#include "platform/backend/headless/Harness.h"
#include "platform/backend/headless/HeadlessRunner.h"
#include "platform/backend/headless/InputScript.h"
#include "platform/engine/RunOptions.h"
#include "platform/net/Application.h"
#include "support/ContentTest.h"

namespace {
const std::string kTiny = PLAYTOWN_SOURCE_DIR "/tests/fixtures/scenes/Tiny.json";

// The false turns exceptions off, so a missing or malformed file gives a discarded value instead
// of a throw from the parser.
nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// Returns a pointer into the dump, so the dump must outlive it and stay unchanged. Null means no
// object has that path.
const nlohmann::json* ObjectAt(const nlohmann::json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}
}  // namespace

class HeadlessRunner : public ContentTest {
 protected:
  RunOptions Options(const std::string& script) {
    RunOptions o;
    o.headless = true;
    o.scene = kTiny;
    // Every call writes the same script.txt, so options made earlier in a test run the newest
    // script from then on.
    o.script = Write("script.txt", script);
    o.dump = (root_ / "state.json").string();
    return o;
  }
};

TEST_F(HeadlessRunner, AScriptedPressShowsInTheDump) {
  // The script also holds a comment line and a trailing comment, both of which the parser must
  // skip.
  ASSERT_EQ(RunHeadless(Options("# a tap and a drag\npress 100 200\nframes 2\ndump\nmove 150 250  # drag\nrelease\n")), 0);
  // A dump step without a name writes a numbered file beside the final one, so the state in the
  // middle of the run survives.
  nlohmann::json during = ReadJson(root_ / "state-1.json");
  // The press takes one frame and the frames step two, which makes 3. The move and the release add
  // one each, so the run ends at 5, and the dump itself takes none.
  EXPECT_EQ(during["frame"], 3);
  EXPECT_EQ(during["pointer"]["position"], nlohmann::json({100, 200}));
  EXPECT_EQ(during["pointer"]["held"], true);
  nlohmann::json after = ReadJson(root_ / "state.json");
  EXPECT_EQ(after["frame"], 5);
  EXPECT_EQ(after["scene"], kTiny);
  EXPECT_EQ(after["pointer"]["position"], nlohmann::json({150, 250}));
  EXPECT_EQ(after["pointer"]["held"], false);
}

TEST_F(HeadlessRunner, TheDumpShowsTransformsSortingAndDesignerFields) {
  ASSERT_EQ(RunHeadless(Options("frames 1\n")), 0);
  nlohmann::json dump = ReadJson(root_ / "state.json");
  const nlohmann::json* bench = ObjectAt(dump, "Street/Bench");
  const nlohmann::json* point = ObjectAt(dump, "Street/Bench/Point 2");
  const nlohmann::json* hidden = ObjectAt(dump, "Hidden");
  // Checked before the dereferences below, so a missing object fails the test here and does not
  // crash it.
  ASSERT_TRUE(bench && point && hidden);
  EXPECT_EQ((*bench)["parent"], "Street");
  EXPECT_EQ((*bench)["position"], nlohmann::json({3, 1, 0}));
  EXPECT_EQ((*bench)["renderers"], nlohmann::json::parse(
                                       R"([{"type": "TestSprite", "sortingLayer": "Character_Layer", "sortingOrder": 3}])"));
  EXPECT_EQ((*bench)["components"][1]["fields"]["target"], "Street/Bench/Point 2");
  EXPECT_EQ((*bench)["components"][1]["fields"]["label"], "bench");
  // World position includes the parent's scale: the bench is at x = 3 and doubles its child's
  // local 0.5, so 3 + 0.5 * 2 = 4.
  EXPECT_EQ((*point)["position"], nlohmann::json({4, 1, 0}));
  EXPECT_EQ((*point)["localPosition"], nlohmann::json({0.5, 0, 0}));
  EXPECT_EQ((*point)["lossyScale"], nlohmann::json({2, 2, 1}));
  EXPECT_EQ((*hidden)["active"], false);
  // An object without a parent is dumped with a JSON null, not with an empty string.
  EXPECT_EQ((*hidden)["parent"], nullptr);
}

// A picture of the run's last frame shows the play as the script left it: it is taken before the
// game hears that it closes (when a scene's saver tidies up).
TEST_F(HeadlessRunner, TheLastFrameComesBeforeTheClosing) {
  // A listener that notes when closing is announced, in the same list as the last-frame callback,
  // so the list shows which came first.
  struct Closing : Object {
    explicit Closing(std::vector<std::string>* order) : order(order) {}
    std::vector<std::string>* order;
    void Heard() { order->push_back("closing"); }
  };
  std::vector<std::string> order;
  Closing closing(&order);
  Application::OnClosing.Subscribe(&closing, &Closing::Heard);
  EXPECT_EQ(RunHeadless(Options("frames 1\n"), [&] {
              order.push_back("last frame");
              return true;
            }),
            0);
  // The listener is a local variable and has to be unsubscribed before it goes out of scope. It
  // also keeps the next run from calling it.
  Application::OnClosing.Unsubscribe(&closing, &Closing::Heard);
  EXPECT_EQ(order, (std::vector<std::string>{"last frame", "closing"}));
  // When the callback reports failure, the run's exit code is 1 although the script itself played
  // through.
  EXPECT_EQ(RunHeadless(Options("frames 1\n"), [] { return false; }), 1) << "a picture that could not be saved";
}

TEST_F(HeadlessRunner, FailsOnAMissingSceneOrAMissingCamera) {
  RunOptions o = Options("frames 1\n");
  o.scene = "No Such Scene";
  EXPECT_EQ(RunHeadless(o), 1);
  // press-world gives world coordinates, which need a camera to become a screen position, and the
  // scene has none.
  EXPECT_EQ(RunHeadless(Options("press-world 1 1\n")), 1);
  o.scene.clear();
  // An empty scene name gives 2, apart from the 1 of a run that fails. By now o's script file
  // holds the press-world line written by the call above.
  EXPECT_EQ(RunHeadless(o), 2);
}

TEST(InputScripts, BadLinesAreReportedWithTheirLineNumbers) {
  std::vector<ScriptStep> steps;
  std::vector<std::string> errors;
  EXPECT_FALSE(InputScript::Parse("frames 2\njump 1 2\n\npress 1\nframes -1\nmove 1 nan\nrelease now\ndump a b\n",
                                  "s.txt", steps, errors));
  EXPECT_EQ(errors, (std::vector<std::string>{"s.txt:2: unknown step 'jump'", "s.txt:4: press needs X and Y",
                                              "s.txt:5: frames needs a whole number from 0 to 10000000",
                                              "s.txt:6: move needs numbers, not '1 nan'",
                                              "s.txt:7: release takes nothing after it",
                                              "s.txt:8: dump takes at most a file name"}));
  // Only the good first line became a step; rejected lines leave nothing in the list.
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].frames, 2);
}

TEST(RunOptionsParsing, RejectsUnknownOptionsAndBadNumbers) {
  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  // An empty error stands for arguments that must be accepted, and the return value is checked
  // against that. The first argument is the program's name, as in main, and is not read as an
  // option.
  for (const Case& c : {Case{{"playtown", "--headless", "--scene", "A", "--frames", "30"}, ""},
                        Case{{"playtown", "--frames", "many"}, "--frames needs a whole number of frames, not 'many'"},
                        Case{{"playtown", "--step", "0"}, "--step needs seconds between 0 and 1, not '0'"},
                        Case{{"playtown", "--scene"}, "--scene needs a value"},
                        Case{{"playtown", "--window"}, "unknown option '--window'"}}) {
    RunOptions o;
    std::string error;
    EXPECT_EQ(ParseRunOptions(static_cast<int>(c.args.size()), c.args.data(), o, error), c.error.empty());
    EXPECT_EQ(error, c.error);
  }
}
