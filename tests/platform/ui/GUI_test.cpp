/*
 * Checks the immediate-mode GUI through a component that draws one full-screen texture from OnGUI.
 * OnGUI runs in two passes per frame, but only the repaint pass adds to the draw list, which the
 * cases read after Step. Colour and depth are shared GUI state that a draw call picks up, so they
 * must be set before it.
 */
#include "platform/ui/GUI.h"

#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace {
// Draws a full-screen texture, its opacity moving by the frame time in every GUI pass.
class Fade : public Component {
 public:
  int depth = 0;
  float alpha = 0;
  float speed = 1;
  std::shared_ptr<Sprite> texture = GUI::whiteTexture();
  void OnGUI() override {
    // Clamping holds the opacity within 0 to 1 for either sign of speed. At speed 6 a pass adds 6
    // / 60 = 0.1, so a frame adds 0.2.
    alpha = Mathf::Clamp01(alpha + speed * Time::deltaTime);
    GUI::color.a = alpha;
    GUI::depth = depth;
    GUI::DrawTexture({0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}, texture);
  }
};
}  // namespace

class ImmediateGui : public EngineTest {};

TEST_F(ImmediateGui, OnlyTheRepaintPassRecordsAndEachFrameStartsAfresh) {
  auto* fade = GameObject::Create("Fader")->AddComponent<Fade>();
  fade->speed = 6;  // 0.1 per pass at 1/60 s
  Step();  // Start runs; the fade draws from this frame on
  ASSERT_EQ(GUI::drawList().size(), 1u);
  GuiDrawCommand command = GUI::drawList()[0];
  EXPECT_EQ(command.rect, (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(command.texture, GUI::whiteTexture());
  EXPECT_NEAR(command.color.a, 0.2f, 1e-5f) << "the repaint pass's colour, after both passes moved it";

  Step();
  ASSERT_EQ(GUI::drawList().size(), 1u);
  EXPECT_NEAR(GUI::drawList()[0].color.a, 0.4f, 1e-5f);

  fade->SetEnabled(false);
  Step();
  EXPECT_TRUE(GUI::drawList().empty());
  // The fade had written its alpha into this shared colour, so white shows that a frame resets it
  // even when nothing draws.
  EXPECT_EQ(GUI::color, Color::white());
}

TEST_F(ImmediateGui, LowerDepthsDrawInFront) {
  auto* front = GameObject::Create("Front")->AddComponent<Fade>();
  front->depth = -1000;
  auto* back = GameObject::Create("Back")->AddComponent<Fade>();
  back->depth = 5;
  auto* none = GameObject::Create("Nothing")->AddComponent<Fade>();
  none->texture = nullptr;
  Step(2);
  auto list = GUI::drawList();
  ASSERT_EQ(list.size(), 2u);
  // Front was created first, so creation order would put -1000 at the start; the list runs from
  // the highest depth to the lowest. The component without a texture adds no command.
  EXPECT_EQ(list[0].depth, 5);
  EXPECT_EQ(list[1].depth, -1000);
}
