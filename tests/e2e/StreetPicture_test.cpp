#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>

#include "platform/backend/headless/Harness.h"
#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/core/EngineTest.h"

namespace {
// A fixed piece of the street (the background, opaque and translucent art, a flip, a turn in the
// picture's plane and one about the vertical axis, a sliced strip), a second after loading,
// against its picture taken before the drawing was made cheaper (rasterising art at the size it is
// drawn, copying opaque art, skipping unchanged frames). Art rasterised at the drawn size rather
// than scaled down differs along its edges by a step of antialiasing; anything moved, missing,
// recoloured or re-layered differs far more. The scene is a fixture of its own so that the street
// can change; a change to one of its pictures needs a new picture here. Drawn by one thread and
// by several, each rasterising bands of the larger pictures: the bands meet without a seam.
class StreetPicture : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(StreetPicture, LooksAsItDidWithinTheEdgesAntialiasing) {
  SDL_Surface* loaded = IMG_Load(PLAYTOWN_SOURCE_DIR "/tests/fixtures/picture-check-1280x720.png");
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* before = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(before, nullptr);
  OffscreenRenderer offscreen(before->w, before->h, TextRenderer::kDejaVuFolder, GetParam());
  Harness harness;
  ASSERT_TRUE(harness.Load(PLAYTOWN_SOURCE_DIR "/tests/fixtures/scenes/Picture check.json"));
  harness.Step(60);
  offscreen.Draw();

  double total = 0;
  int far = 0;
  for (int y = 0; y < before->h; ++y)
    for (int x = 0; x < before->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(static_cast<const Uint32*>(before->pixels)[y * before->pitch / 4 + x], before->format, &r, &g, &b, &a);
      Color now = offscreen.PixelAt(x, y);
      float d = std::max({std::abs(now.r - r / 255.0f), std::abs(now.g - g / 255.0f), std::abs(now.b - b / 255.0f)});
      total += d;
      far += d > 0.25f;
    }
  const double pixels = static_cast<double>(before->w) * before->h;
  SDL_FreeSurface(before);
  EXPECT_LT(total / pixels, 0.012) << "the mean difference of a pixel";
  // About a thousand edge pixels come out differently; a thing of 50 x 50 pixels missing or moved
  // would make more than twice as many.
  EXPECT_LT(far, 2500) << "pixels far from what they were";
}

INSTANTIATE_TEST_SUITE_P(RasterThreads, StreetPicture, ::testing::Values(1, 4));
}  // namespace
