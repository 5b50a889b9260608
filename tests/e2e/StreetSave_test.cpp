/*
 * Saves the street in the middle of play and checks that the written record, or the street entered
 * again, matches how the child left it. The StreetSave tests mostly work in one process: they play
 * through the harness, save, then read the file back or enter again and look. StreetReopened runs
 * the built game as a child process and compares the dump of its objects at closing with the dump
 * of a second run on the same data folder. Snapshots to compare with are taken after the save,
 * since leaving closes the bar and locks the lockers.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "characters/CharacterBarController.h"
#include "characters/CharacterManager.h"
#include "e2e/SceneSave.h"
#include "interaction/ItemMover.h"
#include "persistence/MyLevelDataJson.h"
#include "persistence/SavePeer.h"
#include "persistence/SaveRecordCases.h"
#include "persistence/StateSaverAndLoader.h"
#include "platform/anim/Animator.h"
#include "platform/backend/headless/Harness.h"
#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/net/Application.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/RectTransform.h"
#include "props/LockerObject.h"
#include "props/ObjectGenerator.h"
#include "props/StateChangerObject.h"
#include "props/SwitcherObject.h"
#include "statics/CameraControllerStatics.h"

// POSIX leaves this declaration to the program; Start passes it to execve so that the game
// inherits the test's environment.
extern char** environ;

namespace {
// Names the scene both for the fixture and for the game's --scene argument. AfterTheRunEnds spells
// the save file's name out with the same text, so the two have to change together.
constexpr const char* kStreet = "2. OutsideScene";

// The street as it ships, saved and entered again.
class StreetSave : public SceneSave {
 protected:
  StreetSave() : SceneSave(kStreet) {}
};

TEST_F(StreetSave, PlayedSavedAndEnteredAgainTheStreetIsAsItWasLeft) {
  // A person out of the bar onto the bench, an apple in her hand, a second one on the pavement.
  PressTheBarsButton();
  GameObject* mia = Person("Mia");
  GameObject* seat = Find("Street/Bench/Seat 2");
  Carry(mia, {seat->transform.position().x, seat->transform.position().y + 0.2f});
  // Mia has to settle before her hand's position is read below, or the apple would be aimed at
  // where the hand was during the slide.
  harness.Step(kSettleFrames);
  ASSERT_EQ(mia->parent(), seat);
  GameObject* left = mia->GetComponent<CharacterManager>()->arrayOfHands[0].get();
  GameObject* apple = Find("Street/Shop shelf/Spot 1/Apple");
  Carry(apple, {left->transform.position().x, left->transform.position().y});
  harness.Step(kSettleFrames);
  ASSERT_EQ(apple->parent(), CharacterManager::HoldingPoint(left));
  Carry(Person("Sam"), {2.2f, -3.1f});
  harness.Step(kSettleFrames);
  // The ball rolled along, the post box opened and its letter taken out, an ice cream taken.
  Carry(Find("Ball"), {-5.2f, -2.6f});
  Tap(Find("Props/Post box/Door"));
  // The letter cannot be dragged while the box is shut, so the door gets its frames to open
  // between the tap and the carry.
  harness.Step(70);
  Carry(Find("Props/Post box/Shelf/Spot/Letter"), {-6.4f, -3.3f});
  Tap(Find("Props/Ice-cream cart"));
  harness.Step(kSettleFrames);
  // The lamp on, the awning out two steps, the street panned.
  Tap(Find("Props/Street lamp"));
  Tap(Find("Props/Awning"));
  Tap(Find("Props/Awning"));
  harness.Step(kSettleFrames);
  Camera::main()->transform().SetPosition({3.5f, 0, -10});

  Saver().SaveTheState();
  harness.Step(kSlideFrames);  // the bar closes with the leaving
  // Taken after the save and the bar's slide: leaving shuts the bar and takes away the dragging of
  // what is inside, so an earlier snapshot would differ from what comes back.
  auto before = SeenNow();
  EXPECT_FALSE(before[Person("Nana")->path()].draggable) << "saved in the closed bar";
  EXPECT_FALSE(before["Props/Post box/Floor/Spot/Parcel"].draggable) << "locked in with the leaving";
  EXPECT_TRUE(before["Props/Street lamp on"].active);

  EnterAgain();
  ExpectSame(SeenNow(), before);
  // Looked up afresh by a path that runs through the seat, so finding her at all shows that her
  // parent was restored.
  GameObject* back = Find("Street/Bench/Seat 2/Mia");
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->GetComponent<Animator>()->IsInState("Sit")) << "seated again";
  EXPECT_TRUE(Find("Props/Street lamp/Glow")->activeSelf());
  EXPECT_FALSE(CameraControllerStatics::stop) << "free to pan";
  // Reaching the end of the log means that no line held "Cannot restore".
  EXPECT_EQ(Debug::Lines().end(),
            std::find_if(Debug::Lines().begin(), Debug::Lines().end(),
                         [](const std::string& line) { return line.find("Cannot restore") != std::string::npos; }));
}

TEST_F(StreetSave, PeopleStandingInTheOpenBarAreSavedNotDraggable) {
  PressTheBarsButton();
  auto& nana = *Person("Nana")->GetComponent<CharacterManager>();
  ASSERT_TRUE(nana.isAllowToDrag) << "the open bar lets them out";
  Saver().SaveTheState();
  auto saved = MyLevelData::ReadFile(SavePath());
  ASSERT_TRUE(saved);
  // The first six entries of the record are read as the people, which ties this loop to the order
  // of the saver's list.
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(saved->arrayOfIsAllowToDrag[static_cast<size_t>(i)]) << "person " << i;
}

TEST_F(StreetSave, AThingStillSlidingOntoItsPlaceWhenTheChildLeavesComesBackOnIt) {
  GameObject* ball = Find("Ball");
  GameObject* seat = Find("Street/Bench/Seat 2");
  // No frames are stepped between this carry and the save: the test needs the ball already
  // parented to the seat but still more than 0.01 away from it.
  Carry(ball, {seat->transform.position().x, seat->transform.position().y + 0.3f});
  ASSERT_EQ(ball->parent(), seat);
  ASSERT_GT(Vector3::Distance(ball->transform.position(), seat->transform.position()), 0.01f) << "still sliding";
  Saver().SaveTheState();
  EnterAgain();
  GameObject* back = Find("Street/Bench/Seat 2/Ball");
  ASSERT_TRUE(back);
  EXPECT_NEAR(Vector3::Distance(back->transform.position(), back->parent()->transform.position()), 0, 1e-4);
}

TEST_F(StreetSave, GoingToTheBackgroundSavesAndLeavesAnOpenLockerOpen) {
  Tap(Find("Props/Post box/Door"));
  harness.Step(70);
  auto& letter = *Find("Props/Post box/Shelf/Spot/Letter")->GetComponent<Interactable>();
  ASSERT_TRUE(letter.isAllowToDrag);
  // The file and the live box must disagree afterwards: the record holds the locked state, while
  // the box on the screen stays open for the child's return.
  Application::NotifyEnteringBackground();
  auto saved = MyLevelData::ReadFile(SavePath());
  ASSERT_TRUE(saved);
  // The record's arrays run parallel to the saver's list, so the letter's place in that list is
  // its index in the file. The search has no end check and relies on the letter being listed.
  size_t i = 0;
  while (Saver().arrayOfObjectStateToSave[i].get() != &letter) ++i;
  EXPECT_FALSE(saved->arrayOfIsAllowToDrag[i]) << "saved as it would be left";
  EXPECT_TRUE(letter.isAllowToDrag) << "the child comes back to the open box";
  EXPECT_TRUE(Find("Props/Post box/Shelf")->GetComponent<Collider2D>()->enabled());
}

TEST_F(StreetSave, ClosedWithAThingInTheChildsHandItIsSavedWhereItLands) {
  GameObject* ball = Find("Ball");
  GameObject* seat = Find("Street/Bench/Seat 2");
  Vector3 grip = ball->GetComponent<Collider2D>()->bounds().center;
  ASSERT_TRUE(harness.PressWorld({grip.x, grip.y}));
  // The finger grips the middle of the collider, not the ball's own position. Adding that offset
  // to the target aims the ball itself, rather than the finger, at 0.3 above the seat.
  Vector3 over = seat->transform.position() + Vector3(0, 0.3f, 0) + (grip - ball->transform.position());
  // Moves in twelve equal steps and never releases, as Carry would: closing has to find the ball
  // still held.
  for (int i = 1; i <= 12; ++i) harness.MoveWorld(Vector2{grip.x, grip.y} + (Vector2{over.x, over.y} - Vector2{grip.x, grip.y}) * (i / 12.0f));
  ASSERT_EQ(ball->GetComponent<SpriteRenderer>()->sortingLayerName, "Drag_Layer") << "in the child's hand";
  Application::NotifyClosing();
  auto saved = MyLevelData::ReadFile(SavePath());
  ASSERT_TRUE(saved);
  size_t i = 0;
  while (Saver().arrayOfObjectStateToSave[i]->gameObject() != ball) ++i;
  EXPECT_EQ(saved->arrayOfSortingLayerName[i], "Default");
  // The seat is the ball's parent in the record and the position is kept relative to it, so zero
  // means exactly on the seat although the ball hung 0.3 above it.
  EXPECT_NEAR(saved->arrayOfPositionsX[i], 0, 1e-4) << "on the seat's point";
  EXPECT_NEAR(saved->arrayOfPositionsY[i], 0, 1e-4);

  EnterAgain();
  EXPECT_TRUE(Find("Street/Bench/Seat 2/Ball"));
}

// The runtime's own serializer reads the street's file as written, and its file of the street is
// applied.
TEST_F(StreetSave, TheReferenceSerializerReadsTheStreetsFileAndItsFileIsApplied) {
  // Without mono the test is skipped, but with mono present a missing peer program is a failure.
  if (!SavePeer::MonoInstalled()) GTEST_SKIP() << "mono is not installed (Debian: mono-runtime, mono-mcs)";
  ASSERT_TRUE(std::filesystem::exists(SavePeer::ExePath())) << SavePeer::ExePath();
  Carry(Find("Ball"), {-5.2f, -2.6f});
  Saver().SaveTheState();
  MyLevelData ours = MyLevelData::ReadFile(SavePath()).value();
  // The peer reads our file and prints it as JSON, which must carry the same values as our own
  // reading of that file.
  auto run = SavePeer::Start({"read", SavePath()}, DataPath());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto read = MyLevelDataJson::FromJson(nlohmann::ordered_json::parse(run.out));
  ASSERT_TRUE(read) << read.error();
  ExpectSameRecord(read.value(), ours);

  size_t ball = 0;
  while (Saver().arrayOfObjectStateToSave[ball]->gameObject()->name != "Ball") ++ball;
  // Both values differ from those just saved, with the ball near -5.2, so meeting them after
  // entering again proves that the peer's file was loaded and not the earlier one.
  ours.arrayOfPositionsX[ball] = 1.75f;
  ours.CameraX = 2.5f;
  // The stream is a temporary, closed at the end of this statement, so the JSON is complete on
  // disk before the peer starts.
  std::ofstream(DataPath() + "/record.json") << MyLevelDataJson::ToJson(ours).dump();
  run = SavePeer::Start({"write", DataPath() + "/record.json", SavePath()}, DataPath());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EnterAgain();
  EXPECT_FLOAT_EQ(Find("Ball")->transform.position().x, 1.75f);
  EXPECT_FLOAT_EQ(Camera::main()->transform().position().x, 2.5f);
}

// A saving process killed at any moment leaves the old record or the new one, whole: never a
// part of one, never none.
TEST_F(StreetSave, KilledWhileSavingTheFileIsAlwaysTheOldOrTheNewRecord) {
  GameObject* ball = Find("Ball");
  // Returns the file's bytes after a save with the ball at x. The comparisons below rest on equal
  // positions giving equal bytes.
  auto saveAt = [&](float x) {
    ball->transform.SetPosition({x, -3, 0});
    Saver().SaveTheState();
    return AtomicFile::Read(SavePath()).value();
  };
  saveAt(-4);  // the bar's closing and the lockers' locking are done once and for all
  // Record a is written first and b second, so b is on disk when the first child starts; that
  // child's first save, with n = 0, writes a again.
  const std::vector<uint8_t> a = saveAt(-4), b = saveAt(4);
  ASSERT_NE(a, b);
  // A fixed seed repeats the same delays on each run, though the point the child has reached by
  // then still varies.
  std::mt19937 random(13);
  std::uniform_int_distribution<int> moment(0, 3000);  // microseconds into the writing
  int kills = 0, sawA = 0, sawB = 0;
  for (; kills < 200; ++kills) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A million saves keep the child writing well past the longest delay of 3 ms, so the kill
      // lands while it is at work.
      for (int n = 0; n < 1000000; ++n) saveAt(n % 2 ? 4.0f : -4.0f);
      // _exit leaves without running the exit handlers and test teardown that the child inherited
      // from the parent.
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child first makes sure it has stopped, so the file cannot change while it is
    // read.
    waitpid(child, &status, 0);
    auto bytes = AtomicFile::Read(SavePath());
    ASSERT_TRUE(bytes) << "kill " << kills << ": " << bytes.error();
    ASSERT_TRUE(bytes.value() == a || bytes.value() == b) << "kill " << kills << ": a record cut short or mixed";
    (bytes.value() == a ? sawA : sawB) += 1;
  }
  EXPECT_EQ(kills, 200);
  EXPECT_GT(sawA + sawB, 0);
  saveAt(0);  // the next save clears what the killed ones left half written
  // One regular file, the record itself, may remain in the data folder after the ordinary save.
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(DataPath())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

// The game closed after play (here the headless runner's end, and a SIGTERM) and opened again on
// the street shows it as it was.
class StreetReopened : public EngineTest {
 protected:
  struct Run {
    int status = -1;
    std::string out;
  };
  // Starts the game headless on the street with `args`, keeping its saves in the test's folder.
  pid_t Start(std::vector<std::string> args) {
    std::vector<std::string> all{SavePeer::BuildDir() + "/playtown", "--headless", "--scene", kStreet, "--data-dir", DataPath()};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must not grow or change before execve;
    // the closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      int null = ::open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execve(argv[0], argv.data(), environ);
      // Reached only if execve fails. The status 127 then shows up in Wait, so a game that could
      // not start fails the check for 0.
      _exit(127);
    }
    return pid;
  }
  static int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A process ended by a signal has no exit status and gives -1, which sets it apart from one
    // that handled the signal and exited by itself.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = DataPath() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // The saved things of a dump: path -> parent, position, depth and flags.
  static std::map<std::string, std::string> SavedThings(const std::string& dumpPath) {
    std::ifstream in(dumpPath);
    auto dump = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, nlohmann::json> byPath;
    for (auto& o : dump["objects"]) byPath[o["path"].get<std::string>()] = o;
    std::map<std::string, std::string> out;
    for (auto& [path, o] : byPath) {
      // An object counts as saved if one of its components has the field
      // arrayOfAreasToCollideWith; renaming that field would empty the result.
      bool saved = false;
      for (auto& c : o["components"])
        saved = saved || c["fields"].contains("arrayOfAreasToCollideWith");
      if (!saved) continue;
      // Values are joined as JSON text and later compared as strings, so there is no tolerance: a
      // position that differs in its last printed digit is a difference.
      out[path] = o["parent"].dump() + " " + o["position"].dump() + " " + o["active"].dump() + " " + o["renderers"].dump();
    }
    for (auto& [path, o] : byPath)
      if (path == "Main Camera") out[path] = o["position"].dump();
    return out;
  }
  // A child's few moves: the ball rolled along, the lamp on, a person out of the bar.
  static constexpr const char* kPlay = R"(frames 70
press-world -7.25 -2.8
move-world -6 -2.7
move-world -4.5 -2.5
release
frames 10
press-world -8.08 0.5
release
frames 40
)";
  void SetUp() override {
    EngineTest::SetUp();
    if (!std::filesystem::exists(SavePeer::BuildDir() + "/playtown")) GTEST_SKIP() << "the game is not built";
  }
};

TEST_F(StreetReopened, AfterTheRunEnds) {
  std::string script = Write("play.txt", kPlay);
  ASSERT_EQ(Wait(Start({"--script", script, "--dump", DataPath() + "/closed.json"})), 0);
  ASSERT_TRUE(std::filesystem::exists(DataPath() + "/2. OutsideScene.dat")) << "saved as it closed";
  ASSERT_EQ(Wait(Start({"--frames", "100", "--dump", DataPath() + "/opened.json"})), 0);
  auto closed = SavedThings(DataPath() + "/closed.json");
  // Guards against two dumps that agree merely because they hold next to nothing.
  ASSERT_GT(closed.size(), 20u);
  EXPECT_EQ(SavedThings(DataPath() + "/opened.json"), closed);
  EXPECT_EQ(closed["Ball"].find("-7.25"), std::string::npos) << "rolled away from where it starts: " << closed["Ball"];
}

TEST_F(StreetReopened, AfterATerminationSignal) {
  std::string script = Write("play.txt", std::string(kPlay) + "dump " + DataPath() + "/played.json\n");
  // The large frame count keeps the game running after the script ends, so that it is the signal
  // that closes it.
  pid_t game = Start({"--script", script, "--frames", "1000000", "--dump", DataPath() + "/closed.json"});
  // The script's last command writes played.json, so the file's appearance means the moves are
  // done. The wait gives up after 3000 rounds of 10 ms, about 30 s.
  for (int waited = 0; !std::filesystem::exists(DataPath() + "/played.json") && waited < 3000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  kill(game, SIGTERM);
  // SIGTERM is 15, so the game must exit by itself with 143; ended directly by the signal, it
  // would give -1.
  EXPECT_EQ(Wait(game), 128 + SIGTERM);
  ASSERT_EQ(Wait(Start({"--frames", "100", "--dump", DataPath() + "/opened.json"})), 0);
  auto closed = SavedThings(DataPath() + "/closed.json");
  ASSERT_GT(closed.size(), 20u);
  EXPECT_EQ(SavedThings(DataPath() + "/opened.json"), closed);
}
}  // namespace
