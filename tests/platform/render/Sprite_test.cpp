/*
 * Checks how a sprite is loaded from a content folder: its size from the SVG root element or the
 * PNG header, its pivot and border from art/sprites.json, and the log line left when something
 * cannot be read. The loading tests first make a TempContent, which redirects the content root,
 * then write their art, call Sprite::Load and inspect the sprite and the debug log. The last test
 * needs no files and checks how a flip moves the local rectangle.
 */
#include "platform/render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/EngineTest.h"
#include "platform/render/TempContent.h"

namespace {
// Builds just the start of a PNG, 29 bytes: signature, IHDR chunk header, width, height and the
// five format bytes. There is no checksum or pixel data, so a case using it passes only if the
// size is taken from the header alone.
std::string Png(uint32_t w, uint32_t h) {
  // The length is given because the literal holds zero bytes, at which a plain C string would end.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores integers with the high byte first: 640 is written as 00 00 02 80.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

struct SizeCase {
  const char* label;
  const char* file;  // under art/
  std::string bytes;
  Vector2 pixels;  // {0, 0}: unreadable
};

// Expected sizes are CSS pixels at 96 to the inch, so 1in and 72pt both give 96. With only a
// width, the viewBox supplies the aspect: 200 * 50 / 100 = 100. The first case hides a false svg
// tag in a comment. The 5000-byte fillers push the root element, or its end, far into the file.
// The truncated PNG stops after 18 bytes, two bytes into the width.
const SizeCase kSizeCases[] = {
    {"width and height", "a.svg",
     "<?xml version=\"1.0\"?>\n<!-- 90 x 95 <svg width=\"1\"> -->\n"
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"95\" viewBox=\"0 0 45 40\">",
     {90, 95}},
    {"viewBox only", "a.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 150'></svg>", {300, 150}},
    {"width and viewBox aspect", "a.svg", "<svg width=\"200px\" viewBox=\"0,0,100,50\"/>", {200, 100}},
    {"physical units", "a.svg", "<svg width=\"1in\" height=\"72pt\">", {96, 96}},
    {"percent falls back to viewBox", "a.svg", "<svg width=\"100%\" height=\"100%\" viewBox=\"0 0 40 20\">", {40, 20}},
    {"root element past the first bytes", "a.svg",
     "<!--" + std::string(5000, '-') + "-->\n<svg width=\"30\" height=\"20\"></svg>", {30, 20}},
    {"root element ending past the first bytes", "a.svg",
     "<svg width=\"30\" data-note=\"" + std::string(5000, 'x') + "\" height=\"20\"></svg>", {30, 20}},
    {"root element never ends", "a.svg", "<svg width=\"30\" height=\"20\"", {}},
    {"png header", "a.png", Png(640, 480), {640, 480}},
    {"svg without a size", "a.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>", {}},
    {"not svg", "a.svg", "<html><svg width=\"4\" height=\"4\"></svg></html>", {}},
    {"truncated png", "a.png", Png(640, 480).substr(0, 18), {}},
    {"png of zero size", "a.png", Png(0, 10), {}},
};
}  // namespace

class SpriteSize : public EngineTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SpriteSize, ReadFromTheFileHeader) {
  TempContent content;
  const SizeCase& c = GetParam();
  content.Write(std::string("art/") + c.file, c.bytes);
  auto sprite = Sprite::Load("a");
  // A zero size marks an unreadable file: the load must give null and log exactly one line naming
  // the sprite.
  if (c.pixels == Vector2{}) {
    EXPECT_EQ(sprite, nullptr);
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_NE(Debug::Lines()[0].find("Sprite 'a'"), std::string::npos) << Debug::Lines()[0];
    return;
  }
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "a");
  EXPECT_FLOAT_EQ(sprite->pixelSize.x, c.pixels.x);
  EXPECT_FLOAT_EQ(sprite->pixelSize.y, c.pixels.y);
  // A unit is 100 pixels, so the 640 pixel picture is 6.4 units wide.
  EXPECT_FLOAT_EQ(sprite->sizeInUnits().x, c.pixels.x / 100);
  EXPECT_TRUE(Debug::Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, SpriteSize, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) {
                           std::string n = info.param.label;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

class SpriteLoad : public EngineTest {};

TEST_F(SpriteLoad, MissingArtGivesNullAndOneLine) {
  TempContent content;
  EXPECT_EQ(Sprite::Load("ghost"), nullptr);
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("art/ghost.svg"), std::string::npos);
}

TEST_F(SpriteLoad, PivotIsBottomCentreUnlessListed) {
  TempContent content;
  content.Write("art/plain.svg", "<svg width=\"10\" height=\"10\">");
  content.Write("art/round.svg", "<svg width=\"10\" height=\"10\">");
  // Only "round" is listed, so "plain" shows the default pivot.
  content.Write("art/sprites.json", R"({"round": {"pivot": [0.5, 0.5], "border": [1, 2, 3, 4]}})");
  auto plain = Sprite::Load("plain");
  auto round = Sprite::Load("round");
  ASSERT_TRUE(plain && round);
  EXPECT_EQ(plain->pivot, (Vector2{0.5f, 0}));
  EXPECT_EQ(round->pivot, (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(round->border, (SpriteBorder{1, 2, 3, 4}));
  EXPECT_EQ(Sprite::Load("round"), round) << "loaded once and shared";
}

TEST_F(SpriteLoad, BrokenSettingsAreReportedAndIgnored) {
  TempContent content;
  content.Write("art/round.svg", "<svg width=\"10\" height=\"10\">");
  // A pivot needs two numbers. The entry is dropped with one log line, but the sprite itself must
  // still load, with the default pivot.
  content.Write("art/sprites.json", R"({"round": {"pivot": [0.5]}})");
  auto round = Sprite::Load("round");
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->pivot, (Vector2{0.5f, 0}));
  EXPECT_EQ(Debug::Lines().size(), 1u);
}

TEST_F(SpriteLoad, ShippedSettingsCentreTheBackgroundDropAndSparkle) {
  // Opened before TempContent is made, because that moves the content root to an empty temporary
  // folder.
  std::ifstream shipped(ContentPath("art/sprites.json"));
  ASSERT_TRUE(shipped) << "content/art/sprites.json is missing";
  std::stringstream settings;
  settings << shipped.rdbuf();
  TempContent content;
  content.Write("art/sprites.json", settings.str());
  // Only the shipped settings are under test, so tiny pictures are enough. "apple" is the control
  // that must keep the bottom centre pivot.
  for (const char* name : {"street_background", "water_drop", "sparkle", "apple"})
    content.Write(std::string("art/") + name + ".svg", "<svg width=\"10\" height=\"10\">");
  for (const char* name : {"street_background", "water_drop", "sparkle"})
    EXPECT_EQ(Sprite::Load(name)->pivot, (Vector2{0.5f, 0.5f})) << name;
  EXPECT_EQ(Sprite::Load("apple")->pivot, (Vector2{0.5f, 0}));
  EXPECT_TRUE(Debug::Lines().empty());
}

// A width of 2 with the pivot at 0.25 reaches 0.5 to the left and 1.5 to the right. The flip
// negates both x values and swaps them, giving -1.5 to 0.5; y is unchanged.
TEST(SpriteRect, FlipMirrorsAboutThePivot) {
  Sprite s;
  s.pivot = {0.25f, 0};
  SpriteRect normal = s.LocalRect({2, 1}, false), flipped = s.LocalRect({2, 1}, true);
  EXPECT_EQ(normal.min, (Vector2{-0.5f, 0}));
  EXPECT_EQ(normal.max, (Vector2{1.5f, 1}));
  EXPECT_EQ(flipped.min, (Vector2{-1.5f, 0}));
  EXPECT_EQ(flipped.max, (Vector2{0.5f, 1}));
}
