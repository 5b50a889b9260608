/*
 * Drives the UI with simulated pointer input and checks hit testing, clicks and the selected
 * object. The fixture lays out one panel and two buttons, counts clicks through listeners and adds
 * a probe that samples the selection during Update. Helpers such as Press, Hold and Release feed
 * pointer states, after which the cases read the counters and the EventSystem queries. The tables
 * rebuild the whole scene for each row, so a change made by one row cannot reach the next.
 */
#include "platform/ui/EventSystem.h"

#include <functional>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

namespace {
// Screen points on a 1280 by 720 screen, with y growing upwards. Elements are placed by their
// offset from the centre, so Play at {360, 240} is centred on {640 + 360, 360 + 240} = {1000, 600}
// and spans 950 to 1050 across. kOffPanel and kInTheWorld lie on no element.
constexpr Vector2 kOnPanel{640, 360};
constexpr Vector2 kOffPanel{50, 50};
constexpr Vector2 kOnPlay{1000, 600};
constexpr Vector2 kOnHelp{1000, 400};
constexpr Vector2 kInTheWorld{300, 600};

// Records what the selection looked like during each frame's Update.
class SelectionProbe : public Component {
 public:
  std::vector<GameObject*> seen;
  void Update() override { seen.push_back(EventSystem::currentSelectedGameObject()); }
};
}  // namespace

// The members are public because the lambdas in the case tables reach them through a UiPointer
// reference, which protected access would refuse even inside a derived test class.
class UiPointer : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    playClicks = helpClicks = 0;
    canvas = MakeCanvas();
    panel = MakeImage("Panel", canvas->gameObject(), {0, 0}, {200, 200});
    play = MakeButton("Play", canvas->gameObject(), {360, 240}, {100, 100});
    help = MakeButton("Help", canvas->gameObject(), {360, 40}, {100, 100});
    play->onClick.AddListener(play, [this] { ++playClicks; });
    help->onClick.AddListener(help, [this] { ++helpClicks; });
    probe = GameObject::Create("Probe")->AddComponent<SelectionProbe>();
    Step();
  }
  Canvas* canvas = nullptr;
  Image* panel = nullptr;
  Button* play = nullptr;
  Button* help = nullptr;
  SelectionProbe* probe = nullptr;
  int playClicks = 0;
  int helpClicks = 0;
};

TEST_F(UiPointer, OnlyLiveTouchBlockingElementsAreUnderThePointer) {
  struct Case {
    const char* name;
    std::function<void(UiPointer&)> change;
    Vector2 pointer;
    bool over;
  };
  // The text row swaps the panel's image for a text on the same object, so the text itself has to
  // block the pointer. The rows after it switch off one thing at a time, and each must be enough
  // to let the pointer through.
  const Case cases[] = {
      {"over an image", [](UiPointer&) {}, kOnPanel, true},
      {"over nothing", [](UiPointer&) {}, kOffPanel, false},
      {"over a button", [](UiPointer&) {}, kOnPlay, true},
      {"over a text", [](UiPointer& t) { t.panel->gameObject()->AddComponent<Text>()->text = "Hi"; GameObject::Destroy(t.panel); }, kOnPanel, true},
      {"image not blocking", [](UiPointer& t) { t.panel->raycastTarget = false; }, kOnPanel, false},
      {"image disabled", [](UiPointer& t) { t.panel->SetEnabled(false); }, kOnPanel, false},
      {"object inactive", [](UiPointer& t) { t.panel->gameObject()->SetActive(false); }, kOnPanel, false},
      {"canvas inactive", [](UiPointer& t) { t.canvas->gameObject()->SetActive(false); }, kOnPanel, false},
      {"canvas disabled", [](UiPointer& t) { t.canvas->SetEnabled(false); }, kOnPanel, false},
  };
  for (const Case& c : cases) {
    // The framework has already run SetUp once, so a round tears down first and then builds
    // afresh; the framework's own TearDown closes the last round.
    TearDown();
    SetUp();
    c.change(*this);
    Hover(c.pointer);
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.over) << c.name;
  }
}

TEST_F(UiPointer, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
  struct Case {
    const char* name;
    std::function<void(UiPointer&)> play;
    int clicks;
  };
  // A press belongs to the button it began on, and that button must still be hit, active and
  // interactable at release. Leaving it in between does no harm. In the last row a 50 by 50 image
  // over the button's centre takes the press, as it belongs to no button.
  const Case cases[] = {
      {"press and release on it", [](UiPointer& t) { t.Press(kOnPlay); t.Hold(kOnPlay); t.Release(kOnPlay); }, 1},
      {"both in one frame", [](UiPointer& t) { t.Pointer(kOnPlay, true, true, false); }, 1},
      {"slides off before release", [](UiPointer& t) { t.Press(kOnPlay); t.Release(kOffPanel); }, 0},
      {"slides off and back", [](UiPointer& t) { t.Press(kOnPlay); t.Hold(kOffPanel); t.Release(kOnPlay); }, 1},
      {"press started elsewhere", [](UiPointer& t) { t.Press(kOffPanel); t.Release(kOnPlay); }, 0},
      {"press started on another button", [](UiPointer& t) { t.Press(kOnHelp); t.Release(kOnPlay); }, 0},
      {"not interactable", [](UiPointer& t) { t.play->interactable = false; t.Tap(kOnPlay); }, 0},
      {"made inert while held", [](UiPointer& t) { t.Press(kOnPlay); t.play->interactable = false; t.Release(kOnPlay); }, 0},
      {"hidden while held", [](UiPointer& t) { t.Press(kOnPlay); t.play->gameObject()->SetActive(false); t.Release(kOnPlay); }, 0},
      {"covered by a later sibling", [](UiPointer& t) { MakeImage("Cover", t.canvas->gameObject(), {360, 240}, {50, 50}); t.Tap(kOnPlay); }, 0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    c.play(*this);
    EXPECT_EQ(playClicks, c.clicks) << c.name;
    // Rows that press a button without completing a click also expect null, so a press alone does
    // not select.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), c.clicks ? play->gameObject() : nullptr) << c.name;
  }
}

TEST_F(UiPointer, ThePressThatClearsTheSelectionStillSeesItDuringItsFrame) {
  Tap(kOnPlay);
  ASSERT_EQ(EventSystem::currentSelectedGameObject(), play->gameObject());

  // Emptied so that the single entry expected below comes from the frame of the press.
  probe->seen.clear();
  Press(kInTheWorld);
  // Update still saw Play, while after the frame the selection is null: clearing has to happen
  // after Update.
  EXPECT_EQ(probe->seen, std::vector<GameObject*>{play->gameObject()});
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);

  Release(kInTheWorld);
  Press(kInTheWorld);
  EXPECT_EQ(probe->seen.back(), nullptr);
}

TEST_F(UiPointer, PressingTheSelectedButtonKeepsItAndAnotherButtonTakesOver) {
  Tap(kOnPlay);
  Press(kOnPlay);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), play->gameObject());
  Release(kOnPlay);
  // One click from the Tap and one from the press and release; being selected already does not
  // swallow a click.
  EXPECT_EQ(playClicks, 2);

  Pointer(kOnHelp, true, true, false);
  EXPECT_EQ(helpClicks, 1);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), help->gameObject());
}

TEST_F(UiPointer, AHigherCanvasTakesThePressAndAGraphicPassesItToTheButtonAbove) {
  Canvas* popUp = MakeCanvas("PopUp", 5);
  Button* ok = MakeButton("Ok", popUp->gameObject(), {360, 240}, {120, 120});
  int okClicks = 0;
  ok->onClick.AddListener(ok, [&] { ++okClicks; });
  // The icon lies in front of Ok and becomes the raycast hit. It is no button itself, so ButtonAt
  // has to answer with the button on its parent.
  MakeImage("Icon", ok->gameObject(), {0, 0}, {40, 40});

  Tap(kOnPlay);
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(playClicks, 0);
  EXPECT_EQ(EventSystem::Raycast(kOnPlay)->gameObject()->name, "Icon");
  EXPECT_EQ(EventSystem::ButtonAt(kOnPlay), ok);

  // Sorting order beats hierarchy order: the pop-up canvas comes later but now sorts below.
  popUp->sortingOrder = -1;
  Tap(kOnPlay);
  EXPECT_EQ(playClicks, 1);
}
