/*
 * Plays the saver through whole visits: a scene is opened, changed, saved, opened again and
 * compared with what it was. What was written is read back as a record; what was restored is read
 * from the live objects, sounds, camera and fader. Timing matters: a visit that finds a save file
 * keeps the screen covered and restores at frame 61, so a test either waits that out with Return
 * or acts inside the wait with Visit and a few steps. The parameterised part overwrites a good
 * save with a broken one and expects the scene as designed.
 */
#include "persistence/StateSaverAndLoader.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>

#include "SaverScene.h"
#include "input/MainScript.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/net/Application.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/nrbf/Writer.h"
#include "props/StateChangerObject.h"
#include "props/SwitcherObject.h"
#include "statics/CameraControllerStatics.h"
#include "statics/ScreenFaderStatics.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {
class SceneState : public SaverScene {
 protected:
  static int Order(Interactable& item) { return item.GetLowesetSortingOrder(); }
  static const std::string& Layer(Interactable& item) { return item.GetComponent<SpriteRenderer>()->sortingLayerName; }
};

TEST_F(SceneState, TheFirstVisitSetsDepthsFromHeightAndTheLeavingWritesTheScene) {
  Visit();
  EXPECT_EQ(Lines("Saving Path Name = " + SavePath()), 1);
  EXPECT_FALSE(Saver().isRestorePending());
  Interactable& ball = Thing("Ball");
  // Ball is designed with order 20 but stands at height -3, and the first visit computes its depth
  // from that height.
  EXPECT_EQ(Order(ball), Interactable::WorldDepth(MainScript::maxHeightFromCenter, -3)) << "its depth from its height";
  EXPECT_EQ(Order(Thing("Kite")), 30) << "not in the first-visit list";

  Thing("Kite").transform().SetLocalPosition({1.5f, 2.25f, 0});
  Saver().SaveTheState();
  EXPECT_EQ(Lines("State is Saving,..."), 1);
  MyLevelData data = Saved(SavePath());
  ASSERT_EQ(data.arrayOfPositionsX.size(), 6u);
  EXPECT_FLOAT_EQ(data.arrayOfPositionsX[3], 1.5f);
  EXPECT_FLOAT_EQ(data.arrayOfPositionsY[3], 2.25f);
  EXPECT_EQ(data.arrayOfBaseSortingOrder[3], 30);
  EXPECT_EQ(data.arrayOfSortingLayerName[0], "Default");
  // These indexes count in arrayOfAllObjects, not among the saved objects: there 3 is Cup, 1 is
  // Point 1 and 0 is Shelf, while -1 stands for no listed parent.
  EXPECT_EQ(data.arrayOfStructure[3].childIndex, 3);
  EXPECT_EQ(data.arrayOfStructure[3].parentIndex, 1) << "the cup on the shelf's first point";
  EXPECT_EQ(data.arrayOfStructure[1].parentIndex, 0);
  EXPECT_EQ(data.arrayOfStructure[5].parentIndex, -1) << "the box's crate is not listed";
  // An untouched switch is saved as true and a press makes it false, whereas the state changer and
  // the generator count up from 0.
  EXPECT_THAT(data.arrayOfSwitcherObjectsUsed, ElementsAre(true));
  EXPECT_THAT(data.arrayOfStateChangerObjectsUsed, ElementsAre(0));
  EXPECT_THAT(data.arrayOfGeneratorObjectUsed, ElementsAre(0));
}

// In the crate at (4, 0, 0) the box stands at world (5, 0, 0) with the local place (1, 0, 0). The
// saved place is the local one, so without its parent the box ends up at world (1, 0, 0).
TEST_F(SceneState, AThingWhoseParentIsNotListedComesBackAtTheSceneRootAtItsSavedLocalPlace) {
  Visit();
  Saver().SaveTheState();
  Return();
  GameObject* box = Find("Box");  // a root object now
  ASSERT_TRUE(box);
  EXPECT_EQ(box->parent(), nullptr);
  EXPECT_EQ(box->transform.position(), Vector3(1, 0, 0)) << "taken off the crate keeping its place, then moved to (1, 0)";
}

TEST_F(SceneState, AnObjectListedTwiceIsAlwaysItsFirstIndex) {
  // Point 1 is both 1 and 3 here, the cup is both 2 and 4, and Point 2 is 5.
  std::string lists = R"("arrayOfObjectStateToSave": ["Shelf/Point 1/Cup"],
      "arrayOfAllObjects": ["Shelf", "Shelf/Point 1", "Shelf/Point 1/Cup", "Shelf/Point 1", "Shelf/Point 1/Cup", "Shelf/Point 2"])";
  Visit(lists);
  Interactable& cup = Thing("Shelf/Point 1/Cup");
  cup.transform().SetParent(&Find("Shelf/Point 2")->transform, false);
  Saver().SaveTheState();
  MyLevelData data = Saved(SavePath());
  std::vector<std::pair<int, int>> links;
  for (auto& link : data.arrayOfStructure) links.emplace_back(link.childIndex, link.parentIndex);
  // Entries 3 and 4 are written with the first indexes, 1 and 2, so they repeat the links of
  // entries 1 and 2. The cup's new parent gives it the link (2, 5) both times.
  EXPECT_THAT(links, ElementsAre(std::pair(0, -1), std::pair(1, 0), std::pair(2, 5), std::pair(1, 0), std::pair(2, 5),
                                 std::pair(5, 0)));
  Return(lists);
  EXPECT_EQ(Thing("Shelf/Point 2/Cup").gameObject()->parent(), Find("Shelf/Point 2"));
}

TEST_F(SceneState, AHiddenThingStaysHiddenWithItsDepthAndDragFlagAndLayer) {
  Visit();
  Interactable& kite = Thing("Kite");
  kite.isAllowToDrag = false;
  // Order 333 and Character_Layer both differ from the designed 30 and Default. After the return
  // the order is the saved one but the layer the designed one, since a hidden thing is saved
  // without a layer.
  kite.ChangeMySortingOrderAccordingToPlace(333, "Character_Layer");
  kite.gameObject()->SetActive(false);
  Saver().SaveTheState();
  EXPECT_EQ(Saved(SavePath()).arrayOfSortingLayerName[3], std::nullopt) << "nothing of it is drawn";

  Return();
  Interactable& back = *Find("Kite")->GetComponent<Interactable>();
  EXPECT_FALSE(back.gameObject()->activeSelf());
  EXPECT_FALSE(back.isAllowToDrag);
  EXPECT_EQ(Order(back), 333);
  EXPECT_EQ(Layer(back), "Default") << "it keeps the layer it has";
}

TEST_F(SceneState, TheLowestOrderComesBackAsSavedVisitAfterVisit) {
  Visit();
  // Each round saves what the previous one restored, so an offset added on the way in or out would
  // pile up from 30 and 51.
  for (int visit = 0; visit < 3; ++visit) {
    Saver().SaveTheState();
    Return();
    EXPECT_EQ(Order(Thing("Kite")), 30) << "visit " << visit;
    EXPECT_EQ(Order(Thing("Shelf/Point 1/Cup")), 51) << "visit " << visit;
  }
}

TEST_F(SceneState, EmptyListsWriteEmptyArraysAndTheCamera) {
  Visit("");
  Camera::main()->transform().SetPosition({2.5f, 0, -10});
  Saver().SaveTheState();
  // Zero sizes give a record with empty arrays, and the comparison covers the whole record, not
  // just the camera.
  MyLevelData expected(0, 0, 0, 0, 0);
  expected.CameraX = 2.5f;
  EXPECT_TRUE(Saved(SavePath()) == expected);
  // The scene is designed with its camera at x 0, so 2.5 after the return can come only from the
  // file.
  Camera::main()->transform().SetPosition({0, 0, -10});
  Return("");
  EXPECT_FLOAT_EQ(Camera::main()->transform().position().x, 2.5f);
}

TEST_F(SceneState, SwitchesAndStateChangersArePressedBackIntoTheirStatesAndThePanIsFreeAgain) {
  Visit();
  Find("Lamp")->GetComponent<SwitcherObject>()->OnMouseDown();
  auto awning = Find("Awning")->GetComponent<StateChangerObject>();
  // Three presses step through half, out and rolled, so the picture ends as it was designed; only
  // touchCount and the three sounds tell the restored awning from an untouched one.
  for (int press = 0; press < 3; ++press) awning->OnMouseDown();
  // Set after the presses, so that the value checked after the return shows what the replayed
  // presses leave behind.
  CameraControllerStatics::stop = false;
  Saver().SaveTheState();
  AudioLog::Clear();

  Return();
  EXPECT_TRUE(Find("Lamp/Glow")->activeSelf());
  EXPECT_FALSE(Find("Lamp")->GetComponent<SwitcherObject>()->touchCount);
  auto back = Find("Awning")->GetComponent<StateChangerObject>();
  EXPECT_EQ(back->touchCount, 3);
  EXPECT_EQ(back->GetComponent<SpriteRenderer>()->sprite->name, "street/awning_rolled");
  EXPECT_EQ(AudioLog::Of("lamp_switch").size(), 1u) << "pressed once";
  EXPECT_EQ(AudioLog::Of("awning_roll").size(), 3u) << "pressed three times";
  EXPECT_FALSE(CameraControllerStatics::stop) << "the first pan after the restore is the child's";

  // A switch saved off and a changer saved at 0 are left alone.
  back->touchCount = 0;
  // The restore left the lamp lit, so this press turns it off and the next return has no press to
  // replay.
  Find("Lamp")->GetComponent<SwitcherObject>()->OnMouseDown();
  Saver().SaveTheState();
  AudioLog::Clear();
  Return();
  EXPECT_FALSE(Find("Lamp/Glow")->activeSelf());
  EXPECT_TRUE(AudioLog::Of("lamp_switch").empty());
  EXPECT_TRUE(AudioLog::Of("awning_roll").empty());
}

TEST_F(SceneState, AGeneratorGoesOnFromWhereItWasAndWhatItGaveStaysOut) {
  Visit();
  auto cart = Find("Cart")->GetComponent<ObjectGenerator>();
  cart->OnMouseDown();
  cart->OnMouseUp();
  harness.Step(40);
  Interactable& cone = Thing("Cone 1");
  EXPECT_TRUE(cone.gameObject()->activeSelf());
  Vector3 at = cone.transform().position();
  Saver().SaveTheState();

  Return();
  Interactable& back = Thing("Cone 1");
  // One cone has been given out, so the generator stands at index 1, Cone 2, which is still hidden
  // under the cart.
  EXPECT_EQ(Find("Cart")->GetComponent<ObjectGenerator>()->currentIndexToActive, 1);
  EXPECT_TRUE(back.gameObject()->activeSelf());
  EXPECT_TRUE(back.isAllowToDrag);
  EXPECT_NEAR(back.transform().position().x, at.x, 1e-4);
  EXPECT_NEAR(back.transform().position().y, at.y, 1e-4);
  EXPECT_FALSE(Thing("Cart/Cone 2").gameObject()->activeSelf()) << "still in the cart";
}

TEST_F(SceneState, TheScreenStaysCoveredUntilTheRestoreThenUncovers) {
  Visit();
  // In this fader -1 uncovers and 1 covers, and `a` runs from 1, fully covered, down to 0.
  EXPECT_EQ(ScreenFaderStatics::instance->FadingDirection, -1) << "a first visit uncovers at once";
  Saver().SaveTheState();

  Visit();
  ScreenFaderStatics& fader = *ScreenFaderStatics::instance;
  Thing("Kite").transform().SetLocalPosition({-5, -2, 0});  // moved while covered: the restore wins
  // Starts at 1 for the frame that Visit has run, so 61 means 60 more steps, a second at 60 frames
  // a second.
  int frames = 1;
  for (; Saver().isRestorePending() && frames < 120; ++frames) {
    EXPECT_EQ(fader.a, 1) << "frame " << frames;
    harness.Step();
  }
  EXPECT_EQ(frames, 61) << "the restore runs a second after the start";
  EXPECT_EQ(Thing("Kite").transform().localPosition(), Vector3(0, 1, 0));
  harness.Step(38);
  EXPECT_EQ(fader.a, 0);
}

TEST_F(SceneState, LeavingWhileTheRestoreIsPendingKeepsTheFileAndTheCover) {
  Visit();
  Thing("Kite").transform().SetLocalPosition({1, 2, 0});
  Saver().SaveTheState();
  auto before = AtomicFile::Read(SavePath());

  Visit();
  harness.Step(20);
  ScreenFaderStatics::instance->sceneLoaded(1);  // a door leaves at once
  Saver().SaveTheState();
  EXPECT_EQ(Lines("State is not saved: Fixture is still being restored"), 1);
  EXPECT_EQ(AtomicFile::Read(SavePath()).value(), before.value());
  // With the first frame and the 20 above, this makes 81 frames, well past frame 61, where a
  // restore would have begun to uncover the screen.
  harness.Step(60);
  EXPECT_EQ(ScreenFaderStatics::instance->FadingDirection, 1) << "the leaving keeps it covered";
}

TEST_F(SceneState, AFileGoneDuringTheWaitLeavesTheDesignedLayout) {
  Visit();
  Thing("Kite").transform().SetLocalPosition({1, 2, 0});
  Saver().SaveTheState();
  Visit();
  // Removed after Visit, when the restore is already waiting: the file was there at the start but
  // is gone when it is to be read.
  std::filesystem::remove(SavePath());
  harness.Step(70);
  EXPECT_EQ(Thing("Kite").transform().localPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(ScreenFaderStatics::instance->FadingDirection, -1);
}

TEST_F(SceneState, ClosingTheGameSavesUnlessTheRestoreIsPendingOrTheSceneIsBeingLeft) {
  Visit();
  Thing("Kite").transform().SetLocalPosition({1, 2, 0});
  Application::NotifyClosing();
  EXPECT_FLOAT_EQ(Saved(SavePath()).arrayOfPositionsX[3], 1) << "closed as it stands";

  // Back again, closed during the second before the restore: the file keeps the play.
  ProcessState::ResetAll();
  // The reset stands for a new run of the game, so the data folder has to be pointed at the same
  // place again for the save to be found.
  DataFolder::SetOverride(DataPath());
  Visit();
  // Kite stands at its designed x of 0 here, so a save now would replace the 1 in the file.
  Application::NotifyClosing();
  EXPECT_FLOAT_EQ(Saved(SavePath()).arrayOfPositionsX[3], 1);

  // Going to the background in play saves, and the game goes on.
  harness.Step(70);
  Thing("Kite").transform().SetLocalPosition({4, 2, 0});
  Application::NotifyEnteringBackground();
  EXPECT_FLOAT_EQ(Saved(SavePath()).arrayOfPositionsX[3], 4);

  // Leaving (covering), or a scene asked for this frame: the leaving's own save stands.
  Thing("Kite").transform().SetLocalPosition({3, 2, 0});
  ScreenFaderStatics::instance->sceneLoaded(1);
  Application::NotifyEnteringBackground();
  // Takes the cover back, so that the scene asked for next is the only reason left not to save.
  ScreenFaderStatics::instance->sceneLoaded(-1);
  // No step follows, so the load is only asked for and this scene is still open with Kite at 3; a
  // save would show 3 instead of 4.
  SceneManager::LoadScene("1. MainMenuScene");
  Application::NotifyEnteringBackground();
  EXPECT_FLOAT_EQ(Saved(SavePath()).arrayOfPositionsX[3], 4);
}

// Files the scene cannot take: each is moved aside with one line, and the scene plays its first
// visit; the next leaving writes a good file again.
struct BadFile {
  const char* name;
  // Gets a good record by value, so a case may change it freely, and returns what goes into the
  // file; cases that build their own bytes ignore it.
  std::function<std::vector<uint8_t>(MyLevelData)> bytes;
  const char* fault;
};

// GoogleTest finds this through the type's namespace, so it has to stay beside BadFile; without it
// a failure would print the struct's raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class SceneStateBadFile : public SaverScene, public testing::WithParamInterface<BadFile> {};

TEST_P(SceneStateBadFile, IsMovedAsideAndTheSceneStartsAsOnItsFirstVisit) {
  Visit();
  Thing("Kite").transform().SetLocalPosition({1, 2, 0});
  Saver().SaveTheState();
  std::vector<uint8_t> bytes = GetParam().bytes(Saved(SavePath()));
  ASSERT_TRUE(AtomicFile::Write(SavePath(), bytes));
  // An earlier file under the same name must neither stop the move nor survive it.
  std::ofstream(SavePath() + ".bad") << "an older bad file";

  // The lines below are counted, so what the first visit logged has to go.
  Debug::ClearLines();
  Visit();
  // Ball was at height -3 when the scene opened. Finding the depth for -1 shows that the
  // first-visit depths are set once the file has been rejected, not at the opening.
  Thing("Ball").transform().SetLocalPosition({3, -1, 0});  // where the first-visit depth is taken
  harness.Step(61);
  EXPECT_FALSE(Saver().isRestorePending());
  ASSERT_EQ(Lines("Cannot restore"), 1);
  EXPECT_EQ(Lines("Cannot restore Fixture from " + SavePath() + ": "), 1);
  EXPECT_EQ(Lines(GetParam().fault), 1) << Debug::Lines().back();
  EXPECT_EQ(Lines("moved aside to " + SavePath() + ".bad"), 1);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_EQ(AtomicFile::Read(SavePath() + ".bad").value(), bytes) << "kept, in place of the older one";
  EXPECT_EQ(Thing("Kite").transform().localPosition(), Vector3(0, 1, 0)) << "the designed layout";
  EXPECT_EQ(Thing("Ball").GetLowesetSortingOrder(), Interactable::WorldDepth(MainScript::maxHeightFromCenter, -1));
  EXPECT_EQ(ScreenFaderStatics::instance->FadingDirection, -1);

  Saver().SaveTheState();
  EXPECT_EQ(Saved(SavePath()).arrayOfPositionsX.size(), 6u);
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Another game's record in the same format.
std::vector<uint8_t> AnotherRecord() {
  // Uses MyLevelData's own library name, so that the class name is what gives the record away.
  // Object 1 is the root announced in the header, 2 is the library, and the Int32 written after
  // the class record is the value of its one member.
  nrbf::Writer out;
  out.Header(1);
  out.Library(2, MyLevelData::kLibraryName);
  const nrbf::Writer::Member members[] = {{"spaces", nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32}};
  out.ClassWithMembersAndTypes(1, "ParkingData", members, 2);
  out.Int32(4);
  out.MessageEnd();
  return out.Take();
}

// The scene lists ten objects, 0 to 9, so a parent of 10 is one past the end. Link 4 belongs to
// Ball, so child 3, the cup, does not fit there. Giving Shelf the parent 3 closes a ring: Shelf in
// Cup, Cup in Point 1, Point 1 in Shelf. A state changer is restored by pressing it as often as
// the file says, so a huge step count has to be rejected before the replay.
INSTANTIATE_TEST_SUITE_P(
    SceneState, SceneStateBadFile,
    testing::Values(
        BadFile{"NotASaveFile", [](MyLevelData) { return Bytes("not a save file"); }, "not a serialization header"},
        BadFile{"Empty", [](MyLevelData) { return Bytes(""); }, "input ends inside a record"},
        BadFile{"AnotherType", [](MyLevelData) { return AnotherRecord(); }, "the file holds a ParkingData, not a MyLevelData"},
        BadFile{"CutShort", [](MyLevelData d) { auto b = d.Write(); b.resize(b.size() / 2); return b; }, "longer than the input"},
        BadFile{"FewerSavedObjects", [](MyLevelData) { return MyLevelData(5, 10, 1, 1, 1).Write(); },
                "it holds 5 saved objects, the scene's list 6"},
        BadFile{"AnotherSwitchCount", [](MyLevelData d) { d.arrayOfSwitcherObjectsUsed = {true, false}; return d.Write(); },
                "it holds 2 switches, the scene's list 1"},
        BadFile{"ALinkOutOfTheList", [](MyLevelData d) { d.arrayOfStructure[4].parentIndex = 10; return d.Write(); },
                "parent link 4 (4 to 10) does not fit"},
        BadFile{"ALinkOfAnotherObject", [](MyLevelData d) { d.arrayOfStructure[4].childIndex = 3; return d.Write(); },
                "parent link 4 (3 to -1) does not fit"},
        BadFile{"AParentInsideItsChild", [](MyLevelData d) { d.arrayOfStructure[0].parentIndex = 3; return d.Write(); },
                "inside itself"},
        BadFile{"APositionNotANumber", [](MyLevelData d) { d.arrayOfPositionsY[2] = NAN; return d.Write(); },
                "not a finite number"},
        BadFile{"AnUnknownLayer", [](MyLevelData d) { d.arrayOfSortingLayerName[1] = "Sky"; return d.Write(); },
                "the sorting layer 'Sky'"},
        BadFile{"AStateChangerPastItsSteps", [](MyLevelData d) { d.arrayOfStateChangerObjectsUsed = {2000000000}; return d.Write(); },
                "state changer 0 is at step 2000000000"},
        BadFile{"AGeneratorPastItsThings", [](MyLevelData d) { d.arrayOfGeneratorObjectUsed = {-1}; return d.Write(); },
                "generator 0 is at -1"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
