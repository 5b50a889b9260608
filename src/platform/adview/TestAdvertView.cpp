/*
 * Lays out, draws and closes the adverts held by TestAdverts, keeping only the press on the close
 * button as state of its own. Build turns the stored banner and interstitial into draw items,
 * while Step advances the clock and handles the pointer. Both take the button's place from
 * CloseButton, so the picture and the area that reacts stay together. Sizes are written in
 * reference pixels and multiplied by Scale() on each call, so a changed screen size takes effect
 * at once.
 */
#include "platform/adview/TestAdvertView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/TestAdverts.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"

namespace {
constexpr float kReferenceHeight = 1080;
constexpr Color kLabel{0x5e / 255.0f, 0x53 / 255.0f, 0x78 / 255.0f, 1};

// True from a press that lands on the offered close button until its release; Step writes it and
// DrawInterstitial reads it to choose the picture.
ProcessValue<bool> pressedOnClose{false};

// Screen pixels per reference pixel.
float Scale() { return static_cast<float>(Screen::height) / kReferenceHeight; }

Rect ScreenRect() { return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }

UiDrawItem Picture(const std::shared_ptr<Sprite>& sprite, Rect rect) {
  UiDrawItem item;
  item.kind = UiDrawItem::Kind::Image;
  item.sprite = sprite;
  item.elementRect = item.rect = rect;
  item.uv = {0, 0, 1, 1};
  item.color = Color::white();
  return item;
}

UiDrawItem Label(std::string text, Rect rect, float referenceSize, bool bold = false) {
  UiDrawItem item;
  item.kind = UiDrawItem::Kind::Text;
  item.elementRect = item.rect = rect;
  item.color = kLabel;
  item.text = std::move(text);
  item.fontSize = referenceSize * Scale();
  item.alignment = TextAlignment::MiddleCenter;
  item.bold = bold;
  return item;
}

// The test card, its corners and edges drawn at `scale` screen pixels per picture pixel.
UiDrawItem Card(Rect rect, float scale) {
  UiDrawItem item = Picture(Sprite::Load("ui/test_ad_card"), rect);
  item.sliced = true;
  item.sliceScale = scale;
  return item;
}

// The scale at which the card's top and bottom edges both fit a strip `height` high, the corners
// staying round.
float FittingScale(float height) {
  const std::shared_ptr<Sprite> card = Sprite::Load("ui/test_ad_card");
  const float edges = card ? card->border.top + card->border.bottom : 0;
  // With borders of 80 px at top and bottom, a 110 px strip on a 1080 px high screen gets min(1,
  // 110 / 160) = 0.6875. A missing sprite or one without such borders falls back to the screen
  // scale, which avoids dividing by zero.
  return edges > 0 ? std::min(Scale(), height / edges) : Scale();
}

void DrawBanner(const TestAdverts::Banner& banner, std::vector<UiDrawItem>& out) {
  const Rect strip = TestAdvertView::BannerStrip(banner.top);
  out.push_back(Card(strip, FittingScale(strip.height)));
  // The escapes are the UTF-8 bytes of a middle dot; the space after them also ends the hex
  // escape, which would swallow a following hex digit.
  out.push_back(Label("Test banner  \xC2\xB7  " + banner.network + "  \xC2\xB7  " + banner.detail, strip, 30));
}

void DrawInterstitial(const TestAdverts::Interstitial& advert, std::vector<UiDrawItem>& out) {
  out.push_back(Picture(Sprite::Load("ui/dark_layer"), ScreenRect()));
  const Rect card = TestAdvertView::InterstitialCard();
  out.push_back(Card(card, Scale()));
  const float s = Scale();
  const float middle = card.y + card.height * 0.5f;
  // With y upwards, the three lines stack without overlap: at scale 1 they span 40 to 160, -50 to
  // 30 and -130 to -60 around the middle.
  out.push_back(Label("TEST ADVERT", {card.x, middle + 40 * s, card.width, 120 * s}, 96, true));
  out.push_back(Label(advert.network, {card.x, middle - 50 * s, card.width, 80 * s}, 56));
  out.push_back(Label(advert.detail, {card.x, middle - 130 * s, card.width, 70 * s}, 40));

  const Rect close = TestAdvertView::CloseButton();
  if (TestAdverts::closable()) {
    out.push_back(Picture(Sprite::Load(pressedOnClose ? "ui/close_button_pressed" : "ui/close_button"), close));
  } else {
    const float left = TestAdverts::kCloseAfterSeconds - advert.shownSeconds;
    // Rounded up, so 2.1 s left reads 3. The count does not reach 0, because closable() turns true
    // slightly before the time runs out.
    out.push_back(Label(std::to_string(static_cast<int>(std::ceil(left))), close, 64, true));
  }
}
}  // namespace

Rect TestAdvertView::InterstitialCard() {
  const float margin = std::round(60 * Scale());
  const Rect screen = ScreenRect();
  return {margin, margin, screen.width - 2 * margin, screen.height - 2 * margin};
}

Rect TestAdvertView::CloseButton() {
  const float s = Scale();
  const Rect card = InterstitialCard();
  const float size = 130 * s;
  // The centre lies 100 reference pixels in from the card's right and top edges. At 1920 x 1080
  // the card ends at (1860, 1020), so the centre is (1760, 920) and the button starts at (1695,
  // 855).
  return {card.xMax() - 100 * s - size * 0.5f, card.yMax() - 100 * s - size * 0.5f, size, size};
}

Rect TestAdvertView::BannerStrip(bool top) {
  const float s = Scale();
  const Rect screen = ScreenRect();
  const float height = std::round(110 * s), side = std::round(20 * s), edge = std::round(10 * s);
  return {side, top ? screen.height - edge - height : edge, screen.width - 2 * side, height};
}

std::vector<UiDrawItem> TestAdvertView::Build() {
  std::vector<UiDrawItem> items;
  if (const auto& banner = TestAdverts::banner()) DrawBanner(*banner, items);
  if (const auto& interstitial = TestAdverts::interstitial()) DrawInterstitial(*interstitial, items);
  return items;
}

void TestAdvertView::Step() {
  if (!TestAdverts::interstitial()) {
    pressedOnClose = false;
    return;
  }
  // Unscaled time keeps the countdown running whatever the game's time scale is.
  TestAdverts::Advance(Time::unscaledDeltaTime);
  // A press begun before this point is not noted, so releasing it over the button once it appears
  // closes nothing.
  if (!TestAdverts::closable()) return;
  const Vector3 pointer = Input::mousePosition();
  const bool onClose = CloseButton().Contains({pointer.x, pointer.y});
  // Down is handled before up, so a click that starts and ends within one frame still closes the
  // advert.
  if (Input::GetMouseButtonDown(0)) pressedOnClose = onClose;
  if (Input::GetMouseButtonUp(0)) {
    if (pressedOnClose && onClose) TestAdverts::CloseInterstitial();
    pressedOnClose = false;
  }
}
