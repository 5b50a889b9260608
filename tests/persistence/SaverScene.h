/*
 * Builds a small play scene as JSON text and gives tests the steps for playing it: open it, save
 * it, open it again and wait for the restore, then read the save file or look objects up. Visit
 * loads the scene into the one harness and runs a frame; Return does the same and then steps until
 * the saver has nothing pending. A save has to come between the two if there is to be something to
 * restore. The lists are passed in as text, so a test can swap them and keep the rest of the
 * scene.
 */
#pragma once
#include <filesystem>
#include <string>

#include "persistence/MyLevelData.h"
#include "persistence/StateSaverAndLoader.h"
#include "platform/backend/headless/Harness.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/storage/DataFolder.h"

// A small play scene, "Fixture", with the scene state saver last: a shelf with two points (a cup
// on the first), a ball on the ground, a box in a crate the saver does not list, a kite, a lamp
// (switch), an awning of three pictures (state changer), an ice-cream cart of two cones
// (generator) and the fader. Visit() opens it as a child enters it; leaving is SaveTheState.
class SaverScene : public EngineTest {
 protected:
  // The saver's lists, as the scene file writes them (a JSON object's members).
  static std::string DefaultLists() {
    // Tests address entries by position, so reordering these lists breaks them. Kite is 3 among
    // the six saved objects; among the ten of arrayOfAllObjects, Shelf is 0, Point 1 is 1, Cup is
    // 3, Ball is 4 and Box is 5.
    return R"("arrayOfObjectStateToSave": ["Shelf/Point 1/Cup", "Ball", "Crate/Box", "Kite", "Cart/Cone 1", "Cart/Cone 2"],
      "arrayOfGeneratorsObjects": ["Cart"], "arrayOfSwitcherObjects": ["Lamp"], "arrayOfStateChangerObjects": ["Awning"],
      "arrayOfAllObjects": ["Shelf", "Shelf/Point 1", "Shelf/Point 2", "Shelf/Point 1/Cup", "Ball", "Crate/Box", "Kite",
                            "Cart", "Cart/Cone 1", "Cart/Cone 2"],
      "arrayOfInteractableForInitStoringOrder": ["Ball"])";
  }

  static std::string SceneJson(const std::string& lists) {
    // Builds one movable thing. `order` becomes its picture's sorting order, which the tests
    // expect back as its lowest order, and `areas` is a JSON array of object paths.
    auto thing = [](const std::string& name, const std::string& at, int order, const std::string& areas = "[]") {
      return R"({"name": ")" + name + R"(", "position": )" + at + R"(, "components": [
        {"type": "SpriteRenderer", "sprite": "ball", "sortingOrder": )" + std::to_string(order) + R"(},
        {"type": "BoxCollider2D", "size": [1, 1], "offset": [0, 0.5]},
        {"type": "Interactable", "arrayOfAreasToCollideWith": )" + areas + "}]}";
    };
    // The saver has to stay the last object, as the validator demands of a scene. The comma before
    // the lists is added only when there are any, since an empty string would otherwise leave
    // broken JSON.
    return R"({"name": "Fixture", "objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Background", "components": [{"type": "SpriteRenderer", "sprite": "street_background", "sortingOrder": -1000}]},
      {"name": "Systems", "components": [{"type": "MainScript", "bgTransform": "Background"},
        {"type": "SoundManager", "effectSource": "Systems/Effects", "loopSource": "Systems/Loop"},
        {"type": "ItemMover", "interactableLayer": ["InteractableObject"], "TopYLimit": 0, "BottomYLimit": -4}],
       "children": [{"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                    {"name": "Loop", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false}]}]},
      {"name": "Ground", "tag": "Ground", "position": [0, -3.5, 0], "components": [{"type": "BoxCollider2D", "size": [40, 1]}]},
      {"name": "Shelf", "position": [-3, 0, 0], "components": [{"type": "BoxCollider2D", "size": [2, 1]},
        {"type": "PlacingObjectData", "arrayOfPoints": ["Shelf/Point 1", "Shelf/Point 2"], "isManualMode": true,
         "sortingOrderOfPlacingObject": 50}],
       "children": [{"name": "Point 1", "position": [-0.5, 0, 0], "children": [)" +
           thing("Cup", "[0, 0, 0]", 51, R"(["Shelf"])") + R"(]},
                    {"name": "Point 2", "position": [0.5, 0, 0]}]},
      )" + thing("Ball", "[2, -3, 0]", 20, R"(["Shelf"])") + R"(,
      {"name": "Crate", "position": [4, 0, 0], "children": [)" + thing("Box", "[1, 0, 0]", 25) + R"(]},
      )" + thing("Kite", "[0, 1, 0]", 30) + R"(,
      {"name": "Lamp", "position": [6, 0, 0], "components": [{"type": "BoxCollider2D"},
        {"type": "SwitcherObject", "arrayOfToTurnOn": ["Lamp/Glow"], "tappingSound": "lamp_switch"}],
       "children": [{"name": "Glow", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "ball"}]}]},
      {"name": "Awning", "position": [-6, 0, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "street/awning_rolled"}, {"type": "BoxCollider2D"},
        {"type": "StateChangerObject", "isSpriteBased": true, "tappingSound": "awning_roll",
         "arrayOfSpritesToChangeWith": ["street/awning_half", "street/awning_out", "street/awning_rolled"]}]},
      {"name": "Cart", "position": [0, -2, 0], "components": [{"type": "BoxCollider2D"},
        {"type": "ObjectGenerator", "arrayOfObjectsHolding": ["Cart/Cone 1", "Cart/Cone 2"], "instantiationPoint": "Cart/Spout",
         "isObjectToHideAutoAtStart": true}],
       "children": [)" + thing("Cone 1", "[0, 0, 0]", 40) + ", " + thing("Cone 2", "[0, 0, 0]", 41) + R"(,
                    {"name": "Spout", "position": [1.5, -1, 0]}]},
      {"name": "Flow", "components": [{"type": "ScreenFader", "FadingTexture": "ui/dark_layer"}]},
      {"name": "Scene state", "components": [{"type": "StateSaverAndLoader")" + (lists.empty() ? "" : ", " + lists) +
           "}]}]}";
  }

  // Opens the scene and runs its first frame.
  void Visit(const std::string& lists = DefaultLists()) {
    // ASSERT_TRUE needs a function returning void, and it leaves Visit, not the calling test. The
    // name given here also names the save file.
    ASSERT_TRUE(harness.LoadJson(SceneJson(lists), "Fixture"));
    harness.Step();
  }
  // Opens the scene again and runs its frames until the saved state is restored.
  void Return(const std::string& lists = DefaultLists()) {
    Visit(lists);
    // The restore comes about 60 frames after the first, so the cap leaves double that and keeps a
    // restore that never finishes from hanging the run.
    for (int frames = 0; Saver().isRestorePending() && frames < 120; ++frames) harness.Step();
  }

  // The cast is unchecked and the pointer is dereferenced, so a scene with a saver must be open.
  static StateSaverAndLoader& Saver() { return static_cast<StateSaverAndLoader&>(*StateSaverAndLoader::instance); }
  std::string SavePath() const { return DataPath() + "/Fixture.dat"; }
  static MyLevelData Saved(const std::string& path) {
    auto data = MyLevelData::ReadFile(path);
    // A function that returns a value cannot use ASSERT, so an unreadable file is recorded as a
    // failure and a default record is returned.
    EXPECT_TRUE(data) << data.error();
    return data ? data.value() : MyLevelData();
  }
  // A miss is recorded as a failure and comes back as null, so the path must name an object of the
  // open scene wherever the result is used directly, as in Thing.
  GameObject* Find(const std::string& path) const {
    GameObject* o = harness.Find(path);
    EXPECT_TRUE(o) << path;
    return o;
  }
  Interactable& Thing(const std::string& path) const { return *Find(path)->GetComponent<Interactable>(); }
  // Log lines holding `fragment`.
  static int Lines(const std::string& fragment) {
    int n = 0;
    // Adds one per matching line, however often the fragment occurs in it.
    for (const std::string& line : Debug::Lines()) n += line.find(fragment) != std::string::npos;
    return n;
  }

  Harness harness;
};
