/*
 * Checks how MainScript turns pointer input into three static events, press, move and release, in
 * touch mode and in mouse mode. A HubListener subscribes to them and writes down each one as it
 * comes, so a test can compare the whole sequence, including events that must be absent. Each
 * Input call is followed by a Step, which gives the hub a frame of its own in which to see it.
 */
#include <string>
#include <vector>

#include "input/MainScript.h"
#include "platform/core/EngineTest.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// Records what the hub raises, as "down@x", "moved", "ended".
class HubListener : public Component {
 public:
  std::vector<std::string> heard;
  void OnEnable() override {
    MainScript::OnMouseDown.Subscribe(this, &HubListener::Down);
    MainScript::OnMouseMoved.Subscribe(this, &HubListener::Moved);
    MainScript::OnMouseEnded.Subscribe(this, &HubListener::Ended);
  }
  // The events are static and outlive any one component, so each subscription must be taken back
  // or an event could call a listener that is gone.
  void OnDisable() override {
    MainScript::OnMouseDown.Unsubscribe(this, &HubListener::Down);
    MainScript::OnMouseMoved.Unsubscribe(this, &HubListener::Moved);
    MainScript::OnMouseEnded.Unsubscribe(this, &HubListener::Ended);
  }
  // Keeps only the whole part of x, enough to tell one press from another.
  void Down(Vector3 p) { heard.push_back("down@" + std::to_string(static_cast<int>(p.x))); }
  void Moved() { heard.push_back("moved"); }
  void Ended() { heard.push_back("ended"); }
};
}  // namespace

class TouchHub : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    World::BeginBatch();
    hub = GameObject::Create("Systems")->AddComponent<MainScript>();
    listener = GameObject::Create("Listener")->AddComponent<HubListener>();
    World::EndBatch();
    Step();
  }
  // A button in the screen's top-left corner (pixels 0..200 across, 520..720 up).
  Button* AddCornerButton() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* b = GameObject::Create("Button", canvas);
    auto* rt = b->AddComponent<RectTransform>();
    // Anchors and pivot all sit at the top-left corner, so the 200 x 200 box hangs from it: 720 -
    // 200 gives the lower edge at 520.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {200, 200};
    b->AddComponent<Image>();
    return b->AddComponent<Button>();
  }
  MainScript* hub = nullptr;
  HubListener* listener = nullptr;
};

TEST_F(TouchHub, TouchPhasesBecomePressMoveAndRelease) {
  Input::PointerDown({300, 300});
  Step();
  Step();  // resting finger: stationary, nothing raised
  Input::PointerMove({320, 300});
  Step();
  Input::PointerUp({320, 300});
  Step();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"down@300", "moved", "ended"}));
}

TEST_F(TouchHub, ACancelledTouchRaisesNoRelease) {
  Input::PointerDown({300, 300});
  Step();
  Input::PointerCancel();
  Step();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"down@300"}));
}

// Only the press is held back, so a subscriber can hear a move or a release without a press before
// it and must cope with that.
TEST_F(TouchHub, APressOnTheUiRaisesNothingButItsMovesAndReleaseDo) {
  AddCornerButton();
  Step();
  Input::PointerDown({100, 620});
  Step();
  Input::PointerMove({400, 300});
  Step();
  Input::PointerUp({400, 300});
  Step();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"moved", "ended"}));
}

TEST_F(TouchHub, APressWhileAButtonKeepsTheSelectionRaisesNothing) {
  AddCornerButton();
  Step();
  Input::PointerDown({100, 620});
  Step();
  Input::PointerUp({100, 620});
  Step();
  ASSERT_NE(EventSystem::currentSelectedGameObject(), nullptr) << "the click selected the button";
  listener->heard.clear();
  Input::PointerDown({600, 300});
  Step();
  EXPECT_EQ(listener->heard, std::vector<std::string>{}) << "the first press after a click only clears the selection";
  Input::PointerUp({600, 300});
  Step();
  Input::PointerDown({600, 300});
  Step();
  // The release between the two presses may be recorded too, so only the latest entry is compared.
  EXPECT_EQ(listener->heard.back(), "down@600");
}

TEST_F(TouchHub, MouseModeRaisesAMoveEveryHeldFrame) {
  // This has to be set after SetUp, because creating the hub forces touch mode on.
  hub->isTouchEnabled = false;
  Input::PointerDown({300, 300});
  Step();
  Step(2);  // held still: a move each frame, unlike a resting finger
  Input::PointerUp({300, 300});
  Step();
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"down@300", "moved", "moved", "ended"}));
}

TEST_F(TouchHub, TouchModeIsForcedWhenTheHubIsCreated) {
  // Inside a batch the component's start-up waits until EndBatch, so the false is written first
  // and then overruled. The newest hub also becomes the shared instance.
  World::BeginBatch();
  auto* other = GameObject::Create("Other")->AddComponent<MainScript>();
  other->isTouchEnabled = false;
  World::EndBatch();
  EXPECT_TRUE(other->isTouchEnabled);
  EXPECT_EQ(MainScript::instance.get(), other);
}
