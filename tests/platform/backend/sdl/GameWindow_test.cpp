/*
 * Runs the real window loop on SDL's dummy drivers and checks what a game sees from inside it. The
 * start callback adds a component to a new object, and the loop then steps it until it asks to
 * quit. The component records into static fields, because it is destroyed before Run returns and
 * the test can only look afterwards.
 */
#include "platform/backend/sdl/GameWindow.h"

#include <cstdlib>

#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/net/Application.h"

namespace {
// Plays three frames, noting what the game saw, then asks the app to quit.
class ThreeFrames : public Component {
 public:
  // Static, so the values outlive the component; SetUp has to reset them for each test.
  static inline int frames = 0, width = 0, height = 0;
  static inline float longestFrame = 0;
  static inline bool destroyed = false;
  void Update() override {
    width = Screen::width;
    height = Screen::height;
    longestFrame = std::max(longestFrame, Time::unscaledDeltaTime.get());
    // The third update asks to quit, so a count of exactly 3 also shows that no update follows the
    // request.
    if (++frames == 3) Application::Quit();
  }
  void OnDestroy() override { destroyed = true; }
};

// SDL's display-less drivers, chosen on purpose, stand in for a screen and a sound card.
class WindowRun : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ThreeFrames::frames = ThreeFrames::width = ThreeFrames::height = 0;
    ThreeFrames::longestFrame = 0;
    ThreeFrames::destroyed = false;
  }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    EngineTest::TearDown();
  }
};

TEST_F(WindowRun, StepsTheGameWithRealFrameTimesUntilItQuitsThenTakesItDown) {
  int status = GameWindow::Run({.start = [] {
    GameObject::Create("Player")->AddComponent<ThreeFrames>();
    return true;
  }});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ThreeFrames::frames, 3);
  EXPECT_EQ(ThreeFrames::width, 1280);
  EXPECT_EQ(ThreeFrames::height, 720);
  // The maximum over the frames is kept, so the upper bound below holds for each of them, while
  // this one needs just one positive frame time.
  EXPECT_GT(ThreeFrames::longestFrame, 0);
  EXPECT_LE(ThreeFrames::longestFrame, 0.1f);
  EXPECT_TRUE(ThreeFrames::destroyed) << "the scene is taken down when the window closes";
}

TEST_F(WindowRun, AStartThatFailsEndsTheRun) {
  EXPECT_EQ(GameWindow::Run({.start = [] { return false; }}), 1);
}
}  // namespace
