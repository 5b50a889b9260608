/*
 * Draws small scenes into an off-screen target of 320 x 180 pixels and compares chosen pixels with
 * the colours the scene should give. World tests place sprites, meshes, lines and particles, step
 * the engine, draw, and turn world points into pixels; the layer tests add a canvas, GUI drawing
 * and test adverts on top. Others compare the one-time drawing path with the regular one and count
 * what the texture cache rasterises. The last group drives the renderer by hand as Build, Changed,
 * Submit, where a change stays pending until a frame is submitted.
 */
#include "platform/backend/sdl/FrameRenderer.h"
#include "platform/core/Screen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/CrossNetworkStandIn.h"
#include "platform/ads/TestAdverts.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/backend/sdl/OffscreenTest.h"
#include "platform/core/Redraw.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
// A world point and the colour expected at the pixel it falls on. Points keep clear of edges, so
// that smoothing there does not decide a case.
struct Probe {
  Vector3 world;
  Color color;
};

// The scene is a function and not ready-made objects because the table is built at program start;
// the function runs inside the test, after the fixture is set up.
struct WorldCase {
  const char* name;
  std::function<void(OffscreenTest&)> build;
  std::vector<Probe> probes;
};

// Centres the pivot, so `at` is the middle of a unit square reaching 0.5 units each way.
SpriteRenderer* Put(OffscreenTest& t, const std::string& fill, Vector3 at, int order = 0) {
  auto* r = GameObject::Create(fill)->AddComponent<SpriteRenderer>();
  r->sprite = t.Square(fill);
  r->sprite->pivot = {0.5f, 0.5f};
  r->sortingOrder = order;
  r->transform().SetLocalPosition(at);
  return r;
}

// A 100-pixel picture with a 25-pixel blue frame around a red middle.
std::shared_ptr<Sprite> Framed(OffscreenTest& t) {
  auto sprite = OffscreenTest::SpriteOf(
      t.WriteArt("framed.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                 "<rect width=\"100\" height=\"100\" fill=\"#0000ff\"/>"
                 "<rect x=\"25\" y=\"25\" width=\"50\" height=\"50\" fill=\"#ff0000\"/></svg>"),
      {100, 100});
  sprite->pivot = {0.5f, 0.5f};
  return sprite;
}

const WorldCase kWorldCases[] = {
    {"ASquareOfOneUnitInTheMiddle", [](OffscreenTest& t) { Put(t, "#ff0000", {0, 0}); },
     {{{0, 0}, kRed}, {{0.4f, 0.4f}, kRed}, {{0.7f, 0}, kBlack}, {{0, -0.7f}, kBlack}}},
    {"MovedWithItsObject", [](OffscreenTest& t) { Put(t, "#ff0000", {3, 2}); },
     {{{3, 2}, kRed}, {{0, 0}, kBlack}}},
    {"ATurnAboutTheVerticalAxisSquashesIt",
     [](OffscreenTest& t) { Put(t, "#ff0000", {0, 0})->transform().SetLocalEulerAngles({0, 60, 0}); },
     {{{0.15f, 0}, kRed}, {{0.4f, 0}, kBlack}, {{0, 0.4f}, kRed}}},
    {"ATurnInThePlaneRotatesIt",
     [](OffscreenTest& t) { Put(t, "#ff0000", {0, 0})->transform().SetLocalEulerAngles({0, 0, 45}); },
     {{{0.55f, 0}, kRed}, {{0, 0.55f}, kRed}, {{0.42f, 0.42f}, kBlack}}},
    {"NonUniformScaleStretchesIt",
     [](OffscreenTest& t) { Put(t, "#ff0000", {0, 0})->transform().SetLocalScale({3, 0.5f, 1}); },
     {{{1.4f, 0}, kRed}, {{0, 0.35f}, kBlack}}},
    {"ItsColourTintsIt", [](OffscreenTest& t) { Put(t, "#ffffff", {0, 0})->color = {0, 0, 1, 1}; },
     {{{0, 0}, kBlue}}},
    {"AlphaBlendsOverWhatIsBehind",
     [](OffscreenTest& t) {
       // White at half alpha over red gives 0.5 + 0.5 = 1 for red and 0.5 + 0 = 0.5 for green and
       // blue.
       Put(t, "#ff0000", {0, 0}, 0);
       Put(t, "#ffffff", {0, 0}, 1)->color = {1, 1, 1, 0.5f};
     },
     {{{0, 0}, {1, 0.5f, 0.5f, 1}}}},
    {"HigherOrdersAndLaterLayersDrawInFront",
     [](OffscreenTest& t) {
       // The red square is made first but has the higher order, so creation order cannot explain
       // the result. In the second pair the layer decides: order 0 in the later layer beats order
       // 9.
       Put(t, "#ff0000", {0, 0}, 5);
       Put(t, "#0000ff", {0, 0}, 1);
       Put(t, "#00ff00", {2, 0}, 0)->sortingLayerName = "Drag_Layer";
       Put(t, "#ff0000", {2, 0}, 9);
     },
     {{{0, 0}, kRed}, {{2, 0}, kGreen}}},
    {"FlipXMirrorsAboutThePivot",
     [](OffscreenTest& t) {
       auto* r = Put(t, "#ff0000", {0, 0});
       // With the pivot on the left edge the square spans x 0 to 1; mirrored about that pivot it
       // spans -1 to 0.
       r->sprite->pivot = {0, 0.5f};
       r->flipX = true;
     },
     {{{-0.5f, 0}, kRed}, {{0.5f, 0}, kBlack}}},
    {"ASlicedSpriteKeepsItsEdges",
     [](OffscreenTest& t) {
       auto* r = Put(t, "#ff0000", {0, 0});
       r->sprite = Framed(t);
       // A border of 25 pixels is 0.25 units, so on a width of 4 the blue runs from 1.75 to 2 at
       // each end and x = 1.0 is red. Vertically it runs from 0.25 to 0.5, which makes y = 0.45
       // blue.
       r->sprite->border = {25, 25, 25, 25};
       r->drawMode = SpriteDrawMode::Sliced;
       r->size = {4, 1};
     },
     {{{1.9f, 0}, kBlue}, {{1.0f, 0}, kRed}, {{-1.0f, 0}, kRed}, {{-1.9f, 0}, kBlue}, {{0, 0.45f}, kBlue}}},
    {"ASlicedSpriteWithoutABorderKeepsAQuarterOfItsSide",
     [](OffscreenTest& t) {
       auto* r = Put(t, "#ff0000", {0, 0});
       // No border is set here. A quarter of the 100-pixel side is 25 pixels, which happens to be
       // the frame's width, so the ends again turn blue at 1.75 and x = 1.5 stays red.
       r->sprite = Framed(t);
       r->drawMode = SpriteDrawMode::Sliced;
       r->size = {4, 1};
     },
     {{{1.9f, 0}, kBlue}, {{1.5f, 0}, kRed}}},
    {"AScaledSimpleSpriteStretchesItsEdges",
     [](OffscreenTest& t) {
       auto* r = Put(t, "#ff0000", {0, 0});
       r->sprite = Framed(t);
       // Stretched whole, the frame's quarter grows to a full unit, from 1 to 2. So x = 1.5 is
       // blue here, where the sliced sprite shows red.
       r->transform().SetLocalScale({4, 1, 1});
     },
     {{{1.5f, 0}, kBlue}, {{0.5f, 0}, kRed}}},
    {"AScaledUpSpriteStaysSharp",
     [](OffscreenTest& t) {
       auto* r = Put(t, "#ff0000", {0, 0});
       r->sprite = Framed(t);
       // The picture covers 8 * 18 = 144 pixels, more than its own 100. The probes sit about two
       // pixels to either side of the frame's inner edge.
       r->transform().SetLocalScale({8, 8, 1});
     },
     // The frame's inner edge is at x = -2 units, 36 pixels left of the middle.
     {{{-2.12f, 0}, kBlue}, {{-1.88f, 0}, kRed}}},
    {"ABodyPieceDrawsLikeASprite",
     [](OffscreenTest& t) {
       auto* m = GameObject::Create("arm")->AddComponent<SkinnedSpriteMesh>();
       m->sprite = t.Square("#00ff00");
       m->sprite->pivot = {0.5f, 0.5f};
       m->transform().SetLocalPosition({-2, 1, 0});
     },
     {{{-2, 1}, kGreen}, {{0, 0}, kBlack}}},
    {"ALineHasItsWidthAndColour",
     [](OffscreenTest& t) {
       (void)t;
       auto* line = GameObject::Create("thread")->AddComponent<LineRenderer>();
       line->SetPositions({{-3, 0, 0}, {0, 0, 0}, {0, 3, 0}});
       // Half the width is 0.25, so 0.15 from the line's middle is on it and 0.4 is off, for the
       // level stretch and the upright one alike.
       line->startWidth = line->endWidth = 0.5f;
       line->colorGradient.SetKeys({{kGreen, 0}, {kGreen, 1}}, {{1, 0}, {1, 1}});
     },
     {{{-2, 0.15f}, kGreen}, {{-2, 0.4f}, kBlack}, {{0.15f, 2}, kGreen}, {{0.4f, 2}, kBlack}}},
    {"ParticlesAreDotsOfTheirSizeAndColour",
     [](OffscreenTest& t) {
       (void)t;
       auto* p = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
       p->transform().SetLocalPosition({2, -2, 0});
       // Without speed the particles stay at the emitter and pile into one dot of radius 0.5,
       // which leaves 0.7 to the side black. The long lifetime keeps them alive, and simulating
       // 0.1 seconds at 60 a second emits some before the frame is drawn.
       p->startSpeed = 0;
       p->startSize = 1;
       p->startLifetime = 10;
       p->emissionRate = 60;
       p->startColor = {1, 1, 0, 1};
       p->Play();
       p->Simulate(0.1f);
     },
     {{{2, -2}, {1, 1, 0, 1}}, {{2.7f, -2}, kBlack}}},
};

// Googletest finds this by its name and signature and prints the case's name in place of the
// struct's bytes.
void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.name; }

// Row by row from y = 0, so pixel (x, y) is at index y * kWidth + x. Two pictures can be compared
// index by index.
std::vector<Color> Picture(const OffscreenRenderer& offscreen) {
  std::vector<Color> pixels;
  for (int y = 0; y < OffscreenTest::kHeight; ++y)
    for (int x = 0; x < OffscreenTest::kWidth; ++x) pixels.push_back(offscreen.PixelAt(x, y));
  return pixels;
}

// Pixels further apart than a step of eight bits.
int Differing(const std::vector<Color>& a, const std::vector<Color>& b) {
  // The limit is 1.5 / 255 on the worst of the three channels: a rounding difference of one step
  // passes, a difference of two counts. Alpha is not compared, and both pictures must have the
  // same size.
  int differ = 0;
  for (size_t i = 0; i < a.size(); ++i)
    differ += std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)}) > 1.5f / 255;
  return differ;
}

class WorldDrawing : public OffscreenTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldDrawing, ShowsTheSceneAsTheCameraSeesIt) {
  GetParam().build(*this);
  Frame();
  for (const Probe& p : GetParam().probes)
    ExpectColor(At(p.world), p.color, "at (" + std::to_string(p.world.x) + ", " + std::to_string(p.world.y) + ")");
}

// A picture drawn once (the headless runner's) holding one piece of art at a time is the picture
// the window draws.
TEST_P(WorldDrawing, LooksTheSameDrawnOnce) {
  GetParam().build(*this);
  // Both drawings below follow this single step, so they show the same moment, even for scenes
  // that move.
  Step();
  offscreen_->DrawOnce();
  // Copied before the regular drawing replaces what PixelAt reads.
  const std::vector<Color> once = Picture(*offscreen_);
  offscreen_->Draw();
  EXPECT_EQ(Differing(Picture(*offscreen_), once), 0);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WorldDrawing, ::testing::ValuesIn(kWorldCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CameraAspect : public OffscreenTest, public ::testing::WithParamInterface<float> {};

// A camera whose aspect is not the target's shows its whole view unstretched: a square stays
// square, and the camera's screen-to-world conversion lands on what is drawn.
TEST_P(CameraAspect, FitsTheWholeViewUnstretchedAsTheCameraConverts) {
  const float aspect = GetParam();
  camera_->SetAspect(aspect);
  const Vector3 at{4.5f, -3, 0};
  Put(*this, "#ff0000", at);
  Frame();
  // The view is 10 units high and 10 * aspect wide, and the tighter side sets the scale. At aspect
  // 1.5 that is min(18, 21.3) = 18 pixels a unit, leaving room at the sides; at 2.5 it is min(18,
  // 12.8) = 12.8, leaving room above and below.
  const float ppu = std::min<float>(kHeight / 10.0f, kWidth / (10 * aspect));
  Vector3 screen = camera_->WorldToScreenPoint(at);
  // The middle of the view stays in the middle of the target: at aspect 2.5 the square's centre is
  // expected at x = 160 + 4.5 * 12.8 = 217.6.
  EXPECT_NEAR(screen.x, kWidth / 2 + at.x * ppu, 1e-3);
  EXPECT_NEAR(screen.y, kHeight / 2 + at.y * ppu, 1e-3);
  auto pixel = [&](float dx, float dy) {
    // Screen points count y upwards and pixel rows count downwards, hence the flip.
    return offscreen_->PixelAt(static_cast<int>(screen.x + dx * ppu), kHeight - 1 - static_cast<int>(screen.y + dy * ppu));
  };
  // Probes a pixel and more inside and outside the edges, at the smallest scale too.
  for (auto [dx, dy] : {std::pair{0.f, 0.f}, {0.3f, 0.f}, {-0.3f, 0.f}, {0.f, 0.3f}, {0.f, -0.3f}})
    ExpectColor(pixel(dx, dy), kRed, "inside the unit square");
  for (auto [dx, dy] : {std::pair{0.7f, 0.f}, {-0.7f, 0.f}, {0.f, 0.7f}, {0.f, -0.7f}})
    ExpectColor(pixel(dx, dy), kBlack, "outside it, as far across as up");
  Vector3 back = camera_->ScreenToWorldPoint({screen.x, screen.y, 0});
  EXPECT_NEAR(back.x, at.x, 1e-3);
  EXPECT_NEAR(back.y, at.y, 1e-3);
}

// Two aspects narrower than the target's 16:9, one equal to it and one wider, so both height and
// width get to set the scale.
INSTANTIATE_TEST_SUITE_P(Aspects, CameraAspect, ::testing::Values(1.5f, 85.0f / 48.0f, 16.0f / 9.0f, 2.5f));

class LargeArt : public OffscreenTest {};

// A picture as large as a street background, drawn four times larger than the target: the
// software renderer must still put every cell of it where it belongs.
TEST_F(LargeArt, KeepsEveryPartInPlaceWhenFarLargerThanTheTarget) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3200\" height=\"1200\">"
                    "<rect width=\"3200\" height=\"1200\" fill=\"#0000ff\"/>";
  // Odd rows start one column later, which makes a chequerboard: a cell is red when its row and
  // column add up to an even number.
  for (int row = 0; row < 12; ++row)
    for (int column = row % 2; column < 32; column += 2)
      svg += "<rect x=\"" + std::to_string(column * 100) + "\" y=\"" + std::to_string(row * 100) +
             "\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>";
  auto* board = Put(*this, "#ff0000", {0, 0});
  board->sprite = SpriteOf(WriteArt("board.svg", svg + "</svg>"), {3200, 1200});
  board->sprite->pivot = {0.5f, 0.5f};
  board->transform().SetLocalScale({4, 4, 1});
  Frame();
  // Cells are 4 units square; the picture's top-left cell (red) starts at (-64, 24).
  for (float x = -8.5f; x < 8.5f; x += 0.5f)
    for (float y = -4.5f; y < 4.5f; y += 0.5f) {
      // How far the point lies into its cell, from the left and from the top. For (0.5, 0.5), u is
      // 64.5 mod 4 = 0.5 and v is 23.5 mod 4 = 3.5, in column 16 of row 5; 21 is odd, so blue is
      // expected.
      float u = std::fmod(x + 64, 4.0f), v = std::fmod(24 - y, 4.0f);
      if (u < 0.2f || u > 3.8f || v < 0.2f || v > 3.8f) continue;  // too near an edge between cells
      bool red = (static_cast<int>((x + 64) / 4) + static_cast<int>((24 - y) / 4)) % 2 == 0;
      ExpectColor(At({x, y}), red ? kRed : kBlue, "at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    }
}

// A picture larger than the target, at rest, drawn once: only the part on the target is
// rasterised, nothing is kept, and it lands on the pixels the whole of it would.
TEST_F(LargeArt, DrawnOnceIsRasterisedOnlyWhereItMeetsTheTarget) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3200\" height=\"1200\">";
  for (int i = 0; i < 40; ++i)
    svg += "<circle cx=\"" + std::to_string(80 * i + 37) + "\" cy=\"" + std::to_string(29 * i + 11) +
           "\" r=\"" + std::to_string(30 + i) + "\" fill=\"#" + (i % 2 ? "ff8000" : "2080ff") + "\"/>";
  // An offset of 6.66 and 3.78 pixels, not whole ones, so a partly rasterised picture has to keep
  // the same fraction of a pixel as the whole to match it below.
  auto* board = Put(*this, "#ff0000", {0.37f, -0.21f});
  board->sprite = SpriteOf(WriteArt("board.svg", svg + "</svg>"), {3200, 1200});
  board->sprite->pivot = {0.5f, 0.5f};  // 576 x 216 pixels here, over a target of 320 x 180
  Step();
  TextureCache& cache = offscreen_->frame().textures();
  offscreen_->DrawOnce();
  EXPECT_EQ(cache.rasterCount(), 1);
  // The bound is 324 * 184 = 59616 pixels, less than half of the 576 * 216 = 124416 that the whole
  // picture would take.
  EXPECT_LE(cache.rasterPixels(), (kWidth + 4) * (kHeight + 4)) << "the part on the target, a texel around";
  const std::vector<Color> once = Picture(*offscreen_);
  offscreen_->Draw();
  EXPECT_EQ(cache.rasterCount(), 2) << "nothing was kept";
  EXPECT_EQ(Differing(Picture(*offscreen_), once), 0);
}

// Art at rest drawn within half a pixel of its texture's size is copied pixel for pixel: a
// picture of one-pixel stripes shows every stripe, none blended into the next.
TEST_F(LargeArt, AtRestIsCopiedPixelForPixel) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"18\" height=\"18\">";
  for (int x = 0; x < 18; ++x)
    svg += "<rect x=\"" + std::to_string(x) + "\" width=\"1\" height=\"18\" fill=\"" +
           (x % 2 ? "#ff0000" : "#0000ff") + "\"/>";
  auto* stripes = Put(*this, "#ff0000", {0.37f, 0.21f});
  stripes->sprite = SpriteOf(WriteArt("stripes.svg", svg + "</svg>"), {18, 18});
  // At scale 1 one pixel of art is now one pixel of the target, so the scale of 0.99 below leaves
  // the size only 0.18 pixels short of its 18.
  stripes->sprite->pixelsPerUnit = kPixelsPerUnit;
  stripes->sprite->pivot = {0.5f, 0.5f};
  stripes->transform().SetLocalScale({0.99f, 0.99f, 1});  // 17.8 pixels across
  for (bool once : {false, true}) {
    Step();
    once ? offscreen_->DrawOnce() : offscreen_->Draw();
    // The 18 stripes must come out as nine of each pure colour. A dropped stripe lowers a count,
    // and a mixed one lands in `blended`.
    int red = 0, blue = 0, blended = 0;
    for (int x = 0; x < kWidth; ++x) {
      // The sprite's centre is 0.21 * 18 = 3.78 pixels above the middle, so this row runs through
      // it.
      const Color c = offscreen_->PixelAt(x, kHeight / 2 - 4);
      if (c.r + c.b < 0.5f) continue;  // the black around
      (c.r > 0.99f && c.b < 0.01f ? red : c.b > 0.99f && c.r < 0.01f ? blue : blended) += 1;
    }
    EXPECT_EQ(red, 9) << (once ? "drawn once" : "drawn");
    EXPECT_EQ(blue, 9) << (once ? "drawn once" : "drawn");
    EXPECT_EQ(blended, 0) << (once ? "drawn once" : "drawn");
  }
}

// The parameter is the text to put in the file, except "missing", for which no file is written.
class UnusableArt : public OffscreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnusableArt, ShowsAMagentaSquareAndLogsOneLine) {
  auto* r = Put(*this, "#ff0000", {0, 0});
  std::string file = (folder_ / "broken.svg").string();
  if (std::string(GetParam()) != "missing") WriteArt("broken.svg", GetParam());
  r->sprite = SpriteOf(file, {100, 100});
  r->sprite->pivot = {0.5f, 0.5f};
  // Three frames, so that a message repeated on each drawing would be counted three times.
  for (int i = 0; i < 3; ++i) Frame();
  ExpectColor(At({0, 0}), kMagenta, "the placeholder");
  int lines = 0;
  for (const std::string& line : Debug::Lines()) lines += line.find(file) != std::string::npos;
  EXPECT_EQ(lines, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableArt, ::testing::Values("missing", "this is no picture"));

// The test advert card's face and the dark layer around a full-screen advert (ui/test_ad_card,
// ui/dark_layer).
constexpr Color kCard{0xee / 255.0f, 0xea / 255.0f, 0xf4 / 255.0f, 1}, kDarkLayer{0x2b / 255.0f, 0x21 / 255.0f, 0x40 / 255.0f, 1};

class Layers : public OffscreenTest {
 public:
  Canvas* canvas = nullptr;
  void SetUp() override {
    OffscreenTest::SetUp();
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    // With the reference resolution equal to the target's size, one reference pixel is one target
    // pixel, and the tests can work out positions directly. Since y counts upwards from the canvas
    // centre, an image at y = 40 has its middle 90 - 40 = 50 pixels from the top.
    canvas->referenceResolution = {kWidth, kHeight};
  }
  // A UI image of `size` reference pixels centred at `position` from the canvas centre.
  Image* MakeImage(Vector2 position, Vector2 size, Color color) {
    GameObject* o = GameObject::Create("Image", canvas->gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    return image;
  }
};

// Draws a full-screen texture (plain white unless given a picture) in every repaint pass, as the
// screen fader does.
class Cover : public Component {
 public:
  Color color{0, 0, 0, 1};
  int depth = -1000;
  std::shared_ptr<Sprite> picture;
  void OnGUI() override {
    // Colour and depth are shared GUI state, not arguments of the draw call, so they are set anew
    // each time before drawing. With the white texture the tint is the colour that shows.
    GUI::color = color;
    GUI::depth = depth;
    GUI::DrawTexture({0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)},
                     picture ? picture : GUI::whiteTexture());
  }
};

TEST_F(Layers, TheUiDrawsOverTheWorldAndTheGuiOverBoth) {
  Put(*this, "#ff0000", {0, 0});
  Put(*this, "#ff0000", {5, 0});
  // Reaches 20 pixels from the middle, past the 9 of the sprite beneath, and leaves the sprite at
  // x = 5 uncovered.
  MakeImage({0, 0}, {40, 40}, kGreen);
  Frame();
  ExpectColor(At({0, 0}), kGreen, "the UI image over the sprite");
  ExpectColor(At({5, 0}), kRed, "the sprite where there is no UI");

  auto* cover = GameObject::Create("Fader")->AddComponent<Cover>();
  // Blue at half alpha keeps half of what is below: green becomes (0, 0.5, 0.5) and red (0.5, 0,
  // 0.5).
  cover->color = {0, 0, 1, 0.5f};
  Frame();
  ExpectColor(At({0, 0}), {0, 0.5f, 0.5f, 1}, "half the cover over the UI");
  ExpectColor(At({5, 0}), {0.5f, 0, 0.5f, 1}, "half the cover over the world");
  cover->color = {0, 0, 0, 1};
  Frame();
  for (Vector3 p : {Vector3{0, 0}, Vector3{5, 0}, Vector3{-8, 4.5f}}) ExpectColor(At(p), kBlack, "covered");
}

// The fader's square stretched over a wide screen is rasterised at the screen's size, not as a
// square as large as the screen's width, and fills the screen.
TEST_F(Layers, APictureStretchedOverTheScreenIsRasterisedAtTheScreensSize) {
  auto halves = SpriteOf(WriteArt("halves.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                                                 "<rect width='32' height='64' fill='#0000ff'/>"
                                                 "<rect x='32' width='32' height='64' fill='#ff0000'/></svg>"),
                         {64, 64});
  auto* cover = GameObject::Create("Fader")->AddComponent<Cover>();
  cover->picture = halves;
  cover->color = kWhite;
  Frame();
  TextureCache& cache = offscreen_->frame().textures();
  EXPECT_EQ(cache.rasterCount(), 1);
  // That is 320 * 180 = 57600 pixels; a square as wide as the screen would be 320 * 320 = 102400.
  EXPECT_EQ(cache.rasterPixels(), kWidth * kHeight);
  // The probes take the corners and the columns next to the seam at x = 160, so a picture shifted
  // or cut short by a few pixels is noticed.
  for (auto [x, y] : {std::pair{0, 0}, {kWidth / 2 - 2, kHeight - 1}})
    ExpectColor(offscreen_->PixelAt(x, y), kBlue, "the left half, to the corners");
  for (auto [x, y] : {std::pair{kWidth - 1, 0}, {kWidth / 2 + 1, kHeight - 1}})
    ExpectColor(offscreen_->PixelAt(x, y), kRed, "the right half, to the corners");
}

TEST_F(Layers, AFilledImageShowsItsFillAndAButtonItsTint) {
  Image* bar = MakeImage({0, 40}, {200, 20}, kGreen);
  bar->type = ImageType::Filled;
  // A quarter of 200 is 50 pixels, so the fill runs from x = 60 to 110: 70 lies in it and 150 past
  // it.
  bar->SetFillAmount(0.25f);
  Image* button = MakeImage({0, -40}, {40, 40}, kWhite);
  auto* disabledButton = button->gameObject()->AddComponent<Button>();
  // The image itself is white, so what shows is the button's disabled colour alone; over black
  // each channel is that colour times its alpha.
  disabledButton->interactable = false;
  Frame();
  // The bar runs from x = 60 to 260 on the target, 90 - 40 = 50 from the top.
  ExpectColor(offscreen_->PixelAt(70, 50), kGreen, "the filled part");
  ExpectColor(offscreen_->PixelAt(150, 50), kBlack, "past the fill");
  Color disabled = disabledButton->disabledColor;
  ExpectColor(offscreen_->PixelAt(160, 130), {disabled.r * disabled.a, disabled.g * disabled.a, disabled.b * disabled.a, 1},
              "the disabled tint, half transparent over black");
}

TEST_F(Layers, ATextShowsInsideItsRectangle) {
  GameObject* o = GameObject::Create("Label", canvas->gameObject());
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = {100, 60};  // x 110 to 210, y 60 to 120 from the top
  auto* label = o->AddComponent<Text>();
  label->text = "Go";
  label->fontSize = 40;
  label->alignment = TextAlignment::MiddleCenter;
  label->color = kWhite;
  Frame();
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color c = offscreen_->PixelAt(x, y);
      // Counts pixels at least half bright, so the faint smoothed rims of the letters do not
      // matter. The minimum inside shows that the text was drawn at all, without which an empty
      // outside would prove nothing.
      if (c.r < 0.5f) continue;
      (x >= 110 && x < 210 && y >= 60 && y < 120 ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

TEST_F(Layers, ASpriteImageShowsItsPicture) {
  Image* image = MakeImage({0, 0}, {60, 60}, kWhite);
  // On 60 pixels the frame is 15 wide, from x = 130 to 145, so 133 is blue and the centre red.
  image->sprite = Framed(*this);
  Frame();
  ExpectColor(offscreen_->PixelAt(160, 90), kRed, "the picture's middle");
  ExpectColor(offscreen_->PixelAt(133, 90), kBlue, "its frame");
}
TEST_F(Layers, APictureMadeFromPixelsShowsThem) {
  Image* image = MakeImage({0, 0}, {60, 60}, kWhite);
  // Four bytes a pixel, red, green, blue and alpha: an opaque red pixel, then an opaque blue one.
  auto pixels = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
  image->sprite = Sprite::FromPixels("downloaded", 2, 1, pixels, {0, 0});
  Frame();
  // The two pixels are stretched to 30 each, with centres at 145 and 175. Probing outside those
  // centres keeps the colours pure even if the stretching blends between them.
  ExpectColor(offscreen_->PixelAt(140, 90), kRed, "the left pixel");
  ExpectColor(offscreen_->PixelAt(180, 90), kBlue, "the right pixel");
}

TEST_F(Layers, TheStandInsTestAdvertsLieOverTheUiAndTheGui) {
  TestAdverts::SetPresenting(true);
  MakeImage({0, 0}, {kWidth, kHeight}, kGreen);
  // Half blue over the green UI gives the game a colour of its own, (0, 0.5, 0.5), which neither
  // the card nor the dark layer has.
  GameObject::Create("Fader")->AddComponent<Cover>()->color = {0, 0, 1, 0.5f};
  CrossNetworkStandIn& facade = CrossNetworkStandIn::Install();
  facade.SetFill(true);
  facade.ShowBanner(AdNetwork::FacebookAudienceNetwork, BannerPosition::Top, BannerSize::SmartBanner);
  Frame();
  const Color game{0, 0.5f, 0.5f, 1};
  ExpectColor(offscreen_->PixelAt(160, 120), game, "the game below the banner");
  ExpectColor(offscreen_->PixelAt(40, 8), kCard, "the banner's card at the top");

  // The interstitial is loaded before it is shown, and takes effect in the next frame, while the
  // banner was checked in the frame before.
  facade.LoadInterstitial(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
  facade.ShowInterstitial(AdNetwork::FacebookAudienceNetwork, CrossNetworkAds::kDefaultPlacement);
  Frame();
  // Probed three pixels in from opposite corners, so the dark layer has to cover the screen and
  // not merely surround the card.
  ExpectColor(offscreen_->PixelAt(3, 3), kDarkLayer, "the darkened screen around the card");
  ExpectColor(offscreen_->PixelAt(316, 176), kDarkLayer, "the darkened screen around the card");
  ExpectColor(offscreen_->PixelAt(40, 150), kCard, "the card");
}
}  // namespace

namespace {
// The window draws only the frames that change the picture: a frame is seen as changed after
// each of these, and as unchanged when nothing happened.
struct ChangeCase {
  // `change` receives the fixture, the sprite and the label of a scene already submitted, and
  // alters one thing in it.
  const char* name;
  std::function<void(Layers&, SpriteRenderer&, Text&)> change;
};

// The tween's callback does nothing, so that case shows that a running tween counts as a change
// even when no object is altered. Likewise a bare redraw request must count with the scene as it
// was.
const ChangeCase kChangeCases[] = {
    {"AnObjectMoved", [](Layers&, SpriteRenderer& r, Text&) { r.transform().SetLocalPosition({1, 0, 0}); }},
    {"ARendererWasTinted", [](Layers&, SpriteRenderer& r, Text&) { r.color = {1, 1, 1, 0.5f}; }},
    {"ARendererWasFlipped", [](Layers&, SpriteRenderer& r, Text&) { r.flipX = true; }},
    {"ATextChanged", [](Layers&, SpriteRenderer&, Text& label) { label.text = "Stop"; }},
    {"TheCameraMoved", [](Layers& t, SpriteRenderer&, Text&) { t.camera_->transform().SetLocalPosition({0, 1, -10}); }},
    {"ATweenRuns",
     [](Layers&, SpriteRenderer& r, Text&) { Tween::Value(r.gameObject(), nullptr, [](float) {}, 1); }},
    {"SomethingAskedForIt", [](Layers&, SpriteRenderer&, Text&) { Redraw::Request(); }},
};

class FrameChanges : public Layers, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameChanges, AreSeenAndAQuietFrameIsNot) {
  SpriteRenderer* sprite = Put(*this, "#ff0000", {0, 0});
  GameObject* o = GameObject::Create("Label", canvas->gameObject());
  o->AddComponent<RectTransform>()->sizeDelta = {100, 60};
  Text* label = o->AddComponent<Text>();
  label->text = "Go";
  FrameRenderer& frame = offscreen_->frame();
  // Builds a frame without submitting it, so the test decides what counts as drawn.
  auto step = [&] {
    Engine::Step(Time::fixedStep);
    frame.Build();
  };
  step();
  ASSERT_TRUE(frame.Changed()) << "the first frame";
  frame.Submit();
  step();
  step();
  ASSERT_FALSE(frame.Changed()) << "nothing moved";
  // Two steps follow without a submit between them. The second alters nothing itself, so it must
  // still report the change because that has not been drawn yet.
  GetParam().change(*this, *sprite, *label);
  step();
  step();
  EXPECT_TRUE(frame.Changed()) << "not drawn since the change";
  frame.Submit();
  // The tween lasts a second and goes on asking for frames, so quiet after one submit is expected
  // only of the cases that leave no tween running.
  if (Tween::Count() == 0) {
    step();
    EXPECT_FALSE(frame.Changed()) << "drawn with the change";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameChanges, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A looping clip that moves and then holds still, as the street's dog and balloon do: drawn while
// it moves, not while it holds.
TEST_F(Layers, AClipHoldingStillDrawsNothing) {
  SpriteRenderer* sprite = Put(*this, "#ff0000", {0, 0});
  World::BeginBatch();
  Animator* animator = sprite->gameObject()->AddComponent<Animator>();
  // The rotation goes from 0 to 10 and back within the first second, then keeps the value 0 until
  // the loop restarts at two seconds.
  animator->clips = {AnimationClip::Parse("nod", nlohmann::json::parse(R"({"length": 2, "loop": true, "tracks": [
      {"property": "localRotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10},
                                             {"time": 1, "value": 0}, {"time": 2, "value": 0}]}]})"), "test")};
  World::EndBatch();
  FrameRenderer& frame = offscreen_->frame();
  // Submits just the changed frames, as the window does, so each frame is judged against the last
  // one drawn and not merely the one before.
  auto changedFrames = [&](int frames) {
    int changed = 0;
    for (int i = 0; i < frames; ++i) {
      Engine::Step(Time::fixedStep);
      frame.Build();
      if (frame.Changed()) {
        ++changed;
        frame.Submit();
      }
    }
    return changed;
  };
  // Sixty steps stand for one second. The bounds leave a few frames of slack where motion turns,
  // stops or starts again, since a step may fall on either side of a key.
  EXPECT_GE(changedFrames(60), 55) << "the first second moves";
  EXPECT_LE(changedFrames(60), 2) << "the second holds still";
  EXPECT_GE(changedFrames(60), 55) << "and the loop moves again";
}
}  // namespace
