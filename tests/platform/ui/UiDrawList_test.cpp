/*
 * Checks the list of items that the UI hands over for drawing: their rectangles, texture parts,
 * colours, sprites, text and order. A case sets up graphics on the fixture's canvas, changes their
 * fields or moves the pointer, and then looks up the resulting item. The list is built anew for
 * each lookup, so it shows the state at that moment. Tints, pressed pictures and fill cuts appear
 * in the items, while the graphic keeps its own values.
 */
#include "platform/ui/UiDrawList.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/UiTween.h"

namespace {
// Returns a copy, so the item does not depend on the list it came from. Throwing on a graphic that
// is not listed fails the test at once instead of comparing an empty item.
UiDrawItem ItemOf(const Graphic* g) {
  for (const UiDrawItem& item : UiDrawList::Build())
    if (item.graphic == g) return item;
  throw std::runtime_error("graphic not in the draw list");
}

void ExpectColorNear(Color actual, Color expected, const std::string& label) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << label;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << label;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << label;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << label;
}
}  // namespace

class UiDrawing : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  Canvas* canvas = nullptr;
};

TEST_F(UiDrawing, FillAmountIsClampedAndCutsTheDrawnPart) {
  Image* bar = MakeImage("Bar", canvas->gameObject(), {0, 0}, {200, 20});
  bar->type = ImageType::Filled;
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    float clamped;
    Rect rect, uv;
  };
  // The 200 by 20 bar starts at {540, 350}. Origin 0 fills from the left or bottom and origin 1
  // from the right or top: a quarter from the right starts at 540 + 200 * 0.75 = 690. The uv
  // rectangle is cut by the same share, so the picture is cropped and not squeezed. A fill of 0
  // still yields an item, of zero width.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, -0.5f, 0, {540, 350, 0, 20}, {0, 0, 0, 1}},
      {FillMethod::Horizontal, 0, 0.25f, 0.25f, {540, 350, 50, 20}, {0, 0, 0.25f, 1}},
      {FillMethod::Horizontal, 0, 1.7f, 1, {540, 350, 200, 20}, {0, 0, 1, 1}},
      {FillMethod::Horizontal, 1, 0.25f, 0.25f, {690, 350, 50, 20}, {0.75f, 0, 0.25f, 1}},
      {FillMethod::Vertical, 0, 0.5f, 0.5f, {540, 350, 200, 10}, {0, 0, 1, 0.5f}},
      {FillMethod::Vertical, 1, 0.5f, 0.5f, {540, 360, 200, 10}, {0, 0.5f, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    bar->fillMethod = c.method;
    bar->fillOrigin = c.origin;
    bar->SetFillAmount(c.amount);
    EXPECT_EQ(bar->fillAmount(), c.clamped) << c.amount;
    UiDrawItem item = ItemOf(bar);
    EXPECT_EQ(item.rect, c.rect) << c.amount;
    EXPECT_EQ(item.uv, c.uv) << c.amount;
    EXPECT_EQ(item.elementRect, (Rect{540, 350, 200, 20})) << "the hit area stays whole";
  }
  // The fill is still at one half here, so a full rectangle shows that the amount is ignored for
  // this type.
  bar->type = ImageType::Simple;
  EXPECT_EQ(ItemOf(bar).rect, (Rect{540, 350, 200, 20})) << "only filled images are cut";
}

TEST_F(UiDrawing, PreserveAspectFitsTheSpriteAtThePivot) {
  Image* icon = MakeImage("Icon", canvas->gameObject(), {0, 0}, {100, 100});
  icon->sprite = std::make_shared<Sprite>();
  // A 2:1 sprite in a 100 by 100 element shrinks to 100 by 50. With the centred pivot the spare 50
  // is split, so y = 310 + 25 = 335; with the pivot at {0, 0} the picture sits in the lower left
  // corner.
  icon->sprite->pixelSize = {200, 100};
  icon->preserveAspect = true;
  EXPECT_EQ(ItemOf(icon).rect, (Rect{590, 335, 100, 50}));
  icon->GetComponent<RectTransform>()->pivot = {0, 0};
  EXPECT_EQ(ItemOf(icon).rect, (Rect{640, 360, 100, 50}));
}

TEST_F(UiDrawing, AButtonTintsItsImageByStateAndSwapsInItsPressedPicture) {
  Button* button = MakeButton("Play", canvas->gameObject(), {0, 0}, {100, 100});
  Image* image = button->GetComponent<Image>().get();
  // Uneven channels make the product visible: a tint that replaced the colour instead of
  // multiplying it would fail on green and blue.
  image->color = {1, 0.5f, 0.5f, 1};
  image->sprite = std::make_shared<Sprite>();
  button->pressedSprite = std::make_shared<Sprite>();
  Vector2 on{640, 360}, off{50, 50};
  struct Case {
    const char* name;
    bool interactable;
    std::function<void(UiDrawing&)> pointer;
    ButtonState state;
    Color tint;
  };
  const Case cases[] = {
      {"normal", true, [&](UiDrawing& t) { t.Hover(off); }, ButtonState::Normal, button->normalColor},
      {"highlighted", true, [&](UiDrawing& t) { t.Hover(on); }, ButtonState::Highlighted, button->highlightedColor},
      {"pressed", true, [&](UiDrawing& t) { t.Press(on); }, ButtonState::Pressed, button->pressedColor},
      {"held off the button", true, [&](UiDrawing& t) { t.Press(on); t.Hold(off); }, ButtonState::Normal, button->normalColor},
      {"disabled", false, [&](UiDrawing& t) { t.Press(on); }, ButtonState::Disabled, button->disabledColor},
  };
  for (const Case& c : cases) {
    // Ends a press left over from the row before, away from the button, so the next row starts
    // with nothing held.
    Release(off);
    button->interactable = c.interactable;
    c.pointer(*this);
    EXPECT_EQ(button->state(), c.state) << c.name;
    Color t = c.tint;
    ExpectColorNear(ItemOf(image).color, {t.r, 0.5f * t.g, 0.5f * t.b, t.a}, c.name);
    EXPECT_EQ(ItemOf(image).sprite, c.state == ButtonState::Pressed ? button->pressedSprite : image->sprite) << c.name;
  }
  EXPECT_NE(image->sprite, button->pressedSprite) << "the image keeps its own sprite";
}

TEST_F(UiDrawing, ColourTweensShowThroughTheTint) {
  Button* button = MakeButton("Play", canvas->gameObject(), {0, 0}, {100, 100});
  button->interactable = false;
  Image* image = button->GetComponent<Image>().get();
  // The alpha tween works on the image's own colour, while the button's disabled tint is
  // multiplied in for drawing. At the end 1 * disabledColor.a remains in the item.
  image->color.a = 0;
  Image* dimmer = MakeImage("Dimmer", canvas->gameObject(), {0, 0}, {1280, 720});
  TweenAlpha(image, 1, 0.5f);
  TweenColor(dimmer, {0, 0, 0, 0.5f}, 1.0f).SetEase(Ease::Linear);

  Step(30);  // half of the dimmer's second
  // The dimmer starts out opaque white, so halfway to {0, 0, 0, 0.5} its alpha is (1 + 0.5) / 2 =
  // 0.75.
  ExpectColorNear(dimmer->color, {0.5f, 0.5f, 0.5f, 0.75f}, "halfway");
  Step(30);
  ExpectColorNear(dimmer->color, {0, 0, 0, 0.5f}, "dimmer done");
  EXPECT_EQ(image->color.a, 1);
  EXPECT_EQ(ItemOf(image).color.a, button->disabledColor.a);
}

TEST_F(UiDrawing, TextsCarryTheirContentScaledToTheScreen) {
  // The canvas already exists at this point, so its scale has to follow the new screen size. It
  // becomes 2: font size 24 turns into 48, and the 300 by 40 label into 600 by 80 around {1280,
  // 720}.
  SetScreen(2560, 1440);
  Text* label = MakeElement("Label", canvas->gameObject(), {0, 0}, {300, 40})->gameObject()->AddComponent<Text>();
  label->text = "Loading: 37%";
  label->fontSize = 24;
  label->alignment = TextAlignment::MiddleCenter;
  label->bold = true;
  UiDrawItem item = ItemOf(label);
  EXPECT_EQ(item.kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(item.text, "Loading: 37%");
  EXPECT_EQ(item.fontSize, 48);
  EXPECT_EQ(item.alignment, TextAlignment::MiddleCenter);
  EXPECT_TRUE(item.bold);
  EXPECT_EQ(item.rect, (Rect{980, 680, 600, 80}));
}

TEST_F(UiDrawing, CanvasesDrawInSortingOrderAndElementsInHierarchyOrder) {
  Canvas* popUp = MakeCanvas("PopUp", 2);
  Canvas* back = MakeCanvas("Back", -1);
  Image* a = MakeImage("A", canvas->gameObject(), {0, 0}, {10, 10});
  // A child of A, so it is drawn after A but before A's next sibling C.
  Image* b = MakeImage("B", a->gameObject(), {0, 0}, {10, 10});
  Image* c = MakeImage("C", canvas->gameObject(), {0, 0}, {10, 10});
  Image* p = MakeImage("P", popUp->gameObject(), {0, 0}, {10, 10});
  Image* k = MakeImage("K", back->gameObject(), {0, 0}, {10, 10});
  MakeImage("Hidden", canvas->gameObject(), {0, 0}, {10, 10})->gameObject()->SetActive(false);
  std::vector<const Graphic*> order;
  for (const UiDrawItem& item : UiDrawList::Build()) order.push_back(item.graphic);
  // Back was created last and still comes first, through its order of -1; the fixture's canvas
  // falls between the two others. The inactive image is missing from the list.
  EXPECT_EQ(order, (std::vector<const Graphic*>{k, a, b, c, p}));
}
