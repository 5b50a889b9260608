/*
 * Draws text offscreen and judges it by the pixels it leaves, not by exact glyph shapes, so the
 * checks do not hang on one font. Ink scans the target for the count and bounding box of lit
 * pixels. One parameterised test compares that box with the rectangle and its alignment, the other
 * draws with the preferred font missing and counts the log lines.
 */
#include "platform/backend/sdl/TextRenderer.h"

#include "platform/backend/sdl/OffscreenTest.h"

namespace {
// The box around the pixels that are not black.
struct Inked {
  int count = 0;
  // The minimums start above any pixel and the maximums below, so the first inked pixel sets all
  // four. With no ink they keep these values, so check the count first.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

Inked Ink(const OffscreenRenderer& target, int width, int height) {
  Inked ink;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Color c = target.PixelAt(x, y);
      // The three channels are summed, so faint smoothed edges under 0.5 count as background.
      if (c.r + c.g + c.b < 0.5f) continue;
      ++ink.count;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
  return ink;
}

struct Placement {
  TextAlignment alignment;
  bool left, top;  // the ink lies in that half of the rectangle
};

class TextDrawing : public OffscreenTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(TextDrawing, LiesInItsRectangleWhereItsAlignmentPutsIt) {
  const SDL_FRect rect{40, 20, 240, 140};
  TextRenderer text(offscreen_->renderer());
  SDL_RenderClear(offscreen_->renderer());
  text.Draw("Hi", rect, 30, GetParam().alignment, false, kWhite);
  Inked ink = Ink(*offscreen_, kWidth, kHeight);
  ASSERT_GT(ink.count, 50);
  EXPECT_GE(ink.minX, rect.x);
  EXPECT_LE(ink.maxX, rect.x + rect.w);
  EXPECT_GE(ink.minY, rect.y);
  EXPECT_LE(ink.maxY, rect.y + rect.h);
  // The rectangle's middle is at x = 40 + 120 = 160 and y = 20 + 70 = 90. Comparing for equality
  // tests both ways: ink expected elsewhere must reach that middle or pass it.
  EXPECT_EQ(ink.maxX < rect.x + rect.w / 2, GetParam().left);
  EXPECT_EQ(ink.maxY < rect.y + rect.h / 2, GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextDrawing,
                         ::testing::Values(Placement{TextAlignment::UpperLeft, true, true},
                                           Placement{TextAlignment::LowerLeft, true, false},
                                           Placement{TextAlignment::UpperRight, false, true},
                                           Placement{TextAlignment::LowerRight, false, false}));

class MissingFont : public OffscreenTest, public ::testing::WithParamInterface<const char*> {};

// With DejaVu missing another system font is used; with no font at all, boxes.
TEST_P(MissingFont, LogsOneLineAndStillDrawsTheText) {
  TextRenderer text(offscreen_->renderer(), "/no/such/fonts", GetParam());
  SDL_RenderClear(offscreen_->renderer());
  // Several frames, since a missing font must be logged once and not again for each draw.
  for (int frame = 0; frame < 3; ++frame) {
    text.Draw("Hello you", {20, 20, 280, 140}, 24, TextAlignment::MiddleCenter, true, kWhite);
    text.EndFrame();
  }
  EXPECT_GT(Ink(*offscreen_, kWidth, kHeight).count, 50);
  // Wrapped in a string because comparing two char pointers would compare addresses, not text.
  EXPECT_EQ(text.fontFile().empty(), std::string(GetParam()) == "/no/fonts/at/all");
  int lines = 0;
  for (const std::string& line : Debug::Lines()) lines += line.find("/no/such/fonts/DejaVuSans.ttf") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// The first value needs a usable font installed under that folder, as the test then expects a font
// file to be found.
INSTANTIATE_TEST_SUITE_P(SystemFonts, MissingFont, ::testing::Values("/usr/share/fonts", "/no/fonts/at/all"));
}  // namespace
