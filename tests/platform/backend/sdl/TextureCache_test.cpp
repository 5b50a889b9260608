#include "platform/backend/sdl/TextureCache.h"

#include <SDL2/SDL.h>

#include "platform/backend/sdl/OffscreenTest.h"

namespace {
int WidthOf(SDL_Texture* texture) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return w;
}

struct Request {
  float scale;
  int width;    // of the texture given
  int rasters;  // rasterisations so far
};

class ArtTextures : public OffscreenTest {};

// Each size is rasterised once, at the next half-octave step; a smaller request takes a texture
// up to two steps finer, a larger one gets a new, sharp texture.
TEST_F(ArtTextures, RasteriseAtTheDrawnSizeInHalfOctaveSteps) {
  TextureCache cache(offscreen_->renderer());
  auto sprite = Square("#ff0000");
  const Request requests[] = {
      {1.0f, 100, 1}, {1.3f, 142, 2}, {1.2f, 142, 2}, {0.6f, 100, 2}, {0.3f, 36, 3}, {4.0f, 400, 4}, {1.0f, 100, 4},
  };
  for (const Request& r : requests) {
    SDL_Texture* texture = cache.Get(*sprite, r.scale);
    EXPECT_EQ(WidthOf(texture), r.width) << "scale " << r.scale;
    EXPECT_EQ(cache.rasterCount(), r.rasters) << "scale " << r.scale;
  }
}

TEST_F(ArtTextures, AreFreedWhenUnusedForSeconds) {
  TextureCache cache(offscreen_->renderer());
  auto kept = Square("#ff0000"), dropped = Square("#0000ff");
  cache.Get(*kept, 1);
  cache.Get(*dropped, 1);
  for (int frame = 0; frame < 1200; ++frame) {
    cache.Get(*kept, 1);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.rasterCount(), 2);
  cache.Get(*kept, 1);
  EXPECT_EQ(cache.rasterCount(), 2) << "in use all along";
  cache.Get(*dropped, 1);
  EXPECT_EQ(cache.rasterCount(), 3) << "freed, so rasterised again";
}

TEST_F(ArtTextures, NameOnceTheElementsTheDecoderLeavesOut) {
  TextureCache cache(offscreen_->renderer());
  auto sprite = SpriteOf(WriteArt("used.svg",
                                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><defs>"
                                  "<rect id=\"r\" width=\"10\" height=\"10\"/></defs><use href=\"#r\"/></svg>"),
                         {10, 10});
  auto plain = Square("#ff0000");
  for (int frame = 0; frame < 1000; ++frame) {
    cache.Get(*sprite, frame < 10 ? 1.0f : 3.0f);
    cache.Get(*plain, 1);
    cache.EndFrame();
  }
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("used.svg uses <use>"), std::string::npos) << Debug::Lines()[0];
}

TEST_F(ArtTextures, ASpriteWithoutAFileIsPlainWhite) {
  TextureCache cache(offscreen_->renderer());
  Sprite plain;
  plain.pixelSize = {1, 1};
  EXPECT_EQ(cache.Get(plain, 50), cache.White());
  EXPECT_EQ(cache.rasterCount(), 0);
}
}  // namespace
