#include "flow/ScreenFader.h"

#include "flow/FlowTest.h"
#include "platform/core/Screen.h"
#include "platform/ui/GUI.h"

namespace {
class Fading : public FlowTest {
 protected:
  ScreenFader* MakeFader() {
    auto* fader = GameObject::Create("Flow")->AddComponent<ScreenFader>();
    fader->FadingTexture = GUI::whiteTexture();
    return fader;
  }
};

// Two GUI passes a frame, each moving the opacity by the frame's time: at 0.8 a second a scene
// is uncovered 0.625 s after its fader was made, not a frame sooner.
TEST_F(Fading, ASceneStartsCoveredAndIsUncoveredAfterFiveEighthsOfASecond) {
  Time::fixedStep = 0.0625f;
  ScreenFader* fader = MakeFader();
  EXPECT_EQ(ScreenFaderStatics::instance.get(), fader);
  EXPECT_EQ(fader->a, 1);
  harness.Step();
  EXPECT_NEAR(fader->a, 0.9f, 1e-5);
  harness.Step(8);
  EXPECT_NEAR(fader->a, 0.1f, 1e-5) << "0.5625 s";
  harness.Step();
  EXPECT_NEAR(fader->a, 0, 1e-5) << "0.625 s";
  harness.Step(5);
  EXPECT_EQ(fader->a, 0) << "it rests at 0";

  fader->sceneLoaded(1);
  harness.Step(20);
  EXPECT_EQ(fader->a, 1) << "covering stays covered";
  EXPECT_EQ(fader->FadingDirection, 1);
}

TEST_F(Fading, DrawsItsTextureOverTheWholeScreenInFrontOfOtherGuiAtItsOpacity) {
  Screen::width = 1280;
  Screen::height = 720;
  Time::fixedStep = 0.0625f;
  ScreenFader* fader = MakeFader();
  harness.Step(3);
  auto commands = GUI::drawList();
  ASSERT_EQ(commands.size(), 1u) << "drawn once a frame, in the repaint pass";
  EXPECT_EQ(commands[0].rect, (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(commands[0].depth, -1000);
  EXPECT_NEAR(commands[0].color.a, fader->a, 1e-6);
  EXPECT_NEAR(commands[0].color.a, 0.7f, 1e-5);
  EXPECT_EQ(commands[0].texture, GUI::whiteTexture());
}
}  // namespace
