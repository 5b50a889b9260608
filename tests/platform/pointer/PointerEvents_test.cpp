/*
 * Presses, drags and releases simulated pointers and checks which object's components hear about
 * it. Props made by the fixture append "name.event" strings to one shared list, and the tests
 * compare that list as a whole, so a missing, extra or misplaced call fails. Input is given first
 * and Step then runs the frames that deliver it. World positions become pixels through the
 * fixture's camera, which has to exist when a pixel is computed.
 */
#include "platform/pointer/PointerEvents.h"

#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"

namespace {
// Shared by every recorder and emptied by SetUp; tests that loop over cases call SetUp again to
// start from an empty list.
std::vector<std::string> calls;

class PressRecorder : public Component {
 public:
  void OnMouseDown() override { calls.push_back(name() + ".Down"); }
  void OnMouseDrag() override { calls.push_back(name() + ".Drag"); }
  void OnMouseUp() override { calls.push_back(name() + ".Up"); }
};

// Gives a prop a sorting layer and order without needing a sprite.
class Drawn : public Renderer {
 public:
  Bounds bounds() const override { return {transform().position(), {0.5f, 0.5f, 0}}; }
};

class PointerEventsTest : public EngineTest {
 protected:
  // The looping tests also call this for each case and count on it to drop the props of the case
  // before: a "Front" left in Drag_Layer would take the press from the "Back" in PopUp_Layer.
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<Camera>();
  }
  // A unit box with a recorder, drawn on `layer` at `order` (no renderer when layer is empty).
  static GameObject* Prop(const std::string& name, Vector2 at, const std::string& layer = "", int order = 0) {
    GameObject* object = GameObject::Create(name);
    object->transform.SetLocalPosition(at);
    object->AddComponent<BoxCollider2D>();
    object->AddComponent<PressRecorder>();
    if (!layer.empty()) {
      auto* renderer = object->AddComponent<Drawn>();
      renderer->sortingLayerName = layer;
      renderer->sortingOrder = order;
    }
    return object;
  }
  Vector2 Pixel(Vector2 world) const { return camera->WorldToScreenPoint(world); }
  Camera* camera = nullptr;
};

TEST_F(PointerEventsTest, APressFollowsItsObjectUntilRelease) {
  Prop("Switch", {1, 1});
  Prop("Lamp", {-3, 0});
  // Off centre but inside the box, which spans 0.5 to 1.5 on both axes.
  Input::PointerDown(Pixel({1.2f, 1.2f}));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"Switch.Down"}));
  Input::PointerMove(Pixel({-3, 0}));  // dragged over another prop
  // Two frames held give two Drag calls, both to "Switch": the object pressed keeps the pointer
  // even while "Lamp" lies under it.
  Step(2);
  Input::PointerUp(Pixel({-3, 0}));
  // The second frame would reveal a repeated Up or a late Drag.
  Step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"Switch.Down", "Switch.Drag", "Switch.Drag", "Switch.Up"}));
}

TEST_F(PointerEventsTest, ACancelledTouchStillReleases) {
  Prop("Switch", {0, 0});
  Input::PointerDown(Pixel({0, 0}));
  Step();
  // A cancel carries no position, yet the pressed object still gets its Up and is not left held.
  Input::PointerCancel();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"Switch.Down", "Switch.Up"}));
}

// An empty layer means the prop has no renderer, and its order is then unused. `winner` is the
// name of the prop expected to hear the press.
struct TopCase {
  const char* what;
  std::string backLayer;
  int backOrder;
  std::string frontLayer;
  int frontOrder;
  const char* winner;
};

TEST_F(PointerEventsTest, TheObjectDrawnInFrontTakesThePress) {
  // "Back" is created first, so it wins ties.
  const TopCase cases[] = {
      {"higher order", "Default", 1, "Default", 2, "Front"},
      {"higher layer beats higher order", "Default", 50, "Drag_Layer", -5, "Front"},
      {"lower layer loses", "PopUp_Layer", 0, "Character_Layer", 9, "Back"},
      {"tie goes to the earlier collider", "Default", 3, "Default", 3, "Back"},
      {"a drawn object beats an undrawn one", "", 0, "Default", -100, "Front"},
      {"undrawn objects: the earlier collider", "", 0, "", 0, "Back"},
  };
  for (auto& c : cases) {
    SetUp();
    Prop("Back", {0, 0}, c.backLayer, c.backOrder);
    // "Back" spans -0.5 to 0.5 in x and "Front" -0.2 to 0.8, so the press at 0.2 lies in both and
    // only the drawing order or the tie rule can decide.
    Prop("Front", {0.3f, 0}, c.frontLayer, c.frontOrder);
    Input::PointerDown(Pixel({0.2f, 0}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{std::string(c.winner) + ".Down"})) << c.what;
  }
}

TEST_F(PointerEventsTest, ARendererOnAChildCounts) {
  Prop("Table", {0, 0}, "Default", 5);
  // The shelf has no renderer of its own. Its child's order 6 beats the table's 5; without the
  // child it would count as undrawn and lose.
  GameObject* shelf = Prop("Shelf", {0, 0});
  auto* picture = GameObject::Create("Picture", shelf)->AddComponent<Drawn>();
  picture->sortingOrder = 6;
  Input::PointerDown(Pixel({0, 0}));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"Shelf.Down"}));
}

// `arrange` spoils one condition for a press that would otherwise hit the prop; `pointer` is the
// id used for the press and the release.
struct MissCase {
  const char* what;
  void (*arrange)(GameObject& prop);
  int pointer;
};

TEST_F(PointerEventsTest, SomePressesReachNoCollider) {
  const MissCase cases[] = {
      {"over touch-blocking UI", [](GameObject&) { PointerEvents::SetPointerOverUiCheck([] { return true; }); }, 0},
      {"on empty space",
       [](GameObject& prop) {
         prop.transform.SetLocalPosition({4, 4, 0});
       },
       0},
      {"a second finger",
       [](GameObject&) {
         // Finger 0 is already down, away from the prop, so finger 1 is ignored although it lands
         // right on it.
         Input::PointerDown({5, 5}, 0);
       },
       1},
      {"a disabled collider", [](GameObject& prop) { prop.GetComponent<BoxCollider2D>()->SetEnabled(false); }, 0},
      {"no camera", [](GameObject&) { GameObject::Destroy(Camera::main()->gameObject()); }, 0},
  };
  for (auto& c : cases) {
    SetUp();
    GameObject* prop = Prop("Switch", {0, 0});
    // Computed before `arrange`, which may destroy the camera Pixel needs or move the prop away
    // from this spot.
    Vector2 at = Pixel({0, 0});
    c.arrange(*prop);
    Input::PointerDown(at, c.pointer);
    Step();
    Input::PointerUp(at, c.pointer);
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{}) << c.what;
  }
}

TEST_F(PointerEventsTest, OnlyActiveComponentsHearThePress) {
  GameObject* prop = Prop("Switch", {0, 0});
  // Both recorders would log "Switch.Down", so a single entry proves that the disabled one was
  // skipped.
  prop->AddComponent<PressRecorder>()->SetEnabled(false);
  Input::PointerDown(Pixel({0, 0}));
  Step();
  // Deactivated between press and release, the object gets no Up.
  prop->SetActive(false);
  Input::PointerUp(Pixel({0, 0}));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"Switch.Down"}));
}
}  // namespace
