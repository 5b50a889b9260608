#include "platform/backend/sdl/TextureCache.h"

#include <SDL2/SDL.h>

#include <array>
#include <vector>

#include "platform/backend/sdl/OffscreenTest.h"
#include "platform/backend/sdl/SvgRasterizer.h"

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

// The first size is rasterised as asked, each larger one once at the next half-octave step; a
// smaller request takes a texture up to an octave finer, a larger one gets a new, sharp texture.
TEST_F(ArtTextures, RasteriseAtTheDrawnSizeThenInHalfOctaveSteps) {
  TextureCache cache(offscreen_->renderer());
  auto sprite = Square("#ff0000");
  const Request requests[] = {
      {1.0f, 100, 1}, {1.3f, 141, 2}, {1.2f, 141, 2}, {0.6f, 100, 2}, {0.3f, 35, 3}, {4.0f, 400, 4}, {1.0f, 100, 4},
  };
  for (const Request& r : requests) {
    SDL_Texture* texture = cache.Get(*sprite, r.scale);
    EXPECT_EQ(WidthOf(texture), r.width) << "scale " << r.scale;
    EXPECT_EQ(cache.rasterCount(), r.rasters) << "scale " << r.scale;
  }
  auto background = Square("#00ff00");
  EXPECT_EQ(WidthOf(cache.Get(*background, 0.72f)), 72) << "a picture at rest is copied pixel for pixel";
}

// A picture stretched as it is drawn (the screen fader's square over a wide screen) gets a texture
// of the drawn size on each axis, and fills it to every edge.
TEST_F(ArtTextures, AreRasterisedAtTheDrawnSizeOnEachAxis) {
  TextureCache cache(offscreen_->renderer());
  auto halves = SpriteOf(WriteArt("halves.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                                                 "<rect width='32' height='64' fill='#0000ff'/>"
                                                 "<rect x='32' width='32' height='64' fill='#ff0000'/></svg>"),
                         {64, 64});
  SDL_Texture* texture = cache.Get(*halves, {5.0f, 0.25f});
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 16);
  EXPECT_TRUE(cache.IsOpaque(texture)) << "no clear band where the picture kept its proportions";
  EXPECT_EQ(cache.rasterPixels(), 320 * 16);
}

// A picture without a transparent pixel is copied rather than blended.
TEST_F(ArtTextures, OnlyPicturesWithoutTransparencyAreOpaque) {
  TextureCache cache(offscreen_->renderer());
  EXPECT_TRUE(cache.IsOpaque(cache.Get(*Square("#ff0000"), 1)));
  auto disc = SpriteOf(WriteArt("disc.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                                             "<circle cx='50' cy='50' r='50' fill='#ff0000'/></svg>"),
                       {100, 100});
  EXPECT_FALSE(cache.IsOpaque(cache.Get(*disc, 1))) << "its corners are clear";
  EXPECT_FALSE(cache.IsOpaque(cache.Dot()));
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

// A downloaded picture is uploaded once at its own size, shared by every sprite of the same pixels,
// and freed once unused.
TEST_F(ArtTextures, PicturesMadeFromPixelsAreUploadedOncePerPixels) {
  TextureCache cache(offscreen_->renderer());
  auto pixels = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>(3 * 2 * 4, 200));
  auto first = Sprite::FromPixels("a", 3, 2, pixels, {0, 0});
  auto second = Sprite::FromPixels("b", 3, 2, pixels, {0.5f, 0.5f});
  SDL_Texture* texture = cache.Get(*first, 4);
  EXPECT_EQ(WidthOf(texture), 3);
  EXPECT_EQ(cache.Get(*second, 1), texture);
  EXPECT_EQ(cache.rasterCount(), 1);
  auto other = Sprite::FromPixels("c", 1, 1, std::make_shared<const std::vector<std::uint8_t>>(4, 9), {0, 0});
  EXPECT_NE(cache.Get(*other, 1), texture);
  EXPECT_EQ(cache.rasterCount(), 2);
  EXPECT_EQ(Sprite::FromPixels("short", 3, 3, pixels, {0, 0}), nullptr) << "the bytes must match the size";

  for (int frame = 0; frame < 1200; ++frame) {
    cache.Get(*first, 1);
    cache.EndFrame();
  }
  cache.Get(*other, 1);
  EXPECT_EQ(cache.rasterCount(), 3) << "unused, so freed and made again";
  cache.Get(*first, 1);
  EXPECT_EQ(cache.rasterCount(), 3) << "in use all along";
}

// The art relies on <use>, clipping and gradients: all of them must reach the picture, scaled.
TEST(SvgRasterizer, DrawsUsedShapesAndClippingAtTheAskedSize) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='10' height='10'>"
      "<defs><rect id='r' width='10' height='10' fill='#ff0000'/>"
      "<clipPath id='left'><rect width='5' height='10'/></clipPath></defs>"
      "<use xlink:href='#r'/><rect width='10' height='10' fill='#0000ff' clip-path='url(#left)'/></svg>";
  std::string error;
  std::vector<uint32_t> pixels(20 * 20);
  bool opaque = false;
  ASSERT_TRUE(RasteriseSvg(svg, SvgPart::Whole(20, 20), pixels.data(), SvgRowBytes(20), opaque, error)) << error;
  EXPECT_EQ(pixels[10 * 20 + 4], 0xFF0000FFu) << "clipped blue on the left half";
  EXPECT_EQ(pixels[10 * 20 + 15], 0xFFFF0000u) << "the used red rectangle";
  EXPECT_TRUE(opaque);
  EXPECT_FALSE(
      RasteriseSvg("this is no picture", SvgPart::Whole(10, 10), pixels.data(), SvgRowBytes(10), opaque, error));
  EXPECT_FALSE(error.empty());
}

// A part, stretched and smoothed edges included, holds the very pixels of the whole it covers.
TEST(SvgRasterizer, APartHoldsThePixelsOfTheWholeItCovers) {
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                          "<circle cx='4.3' cy='5.2' r='3.7' fill='#ff8000' stroke='#3a2e4d' stroke-width='0.7'/>"
                          "</svg>";
  std::string error;
  bool opaque = true;
  std::vector<uint32_t> whole(30 * 20), part(12 * 9);
  ASSERT_TRUE(RasteriseSvg(svg, SvgPart::Whole(30, 20), whole.data(), SvgRowBytes(30), opaque, error)) << error;
  ASSERT_TRUE(RasteriseSvg(svg, {30, 20, 14, 8, 12, 9}, part.data(), SvgRowBytes(12), opaque, error)) << error;
  EXPECT_FALSE(opaque) << "the part reaches past the circle's edge";
  int differ = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) differ += part[y * 12 + x] != whole[(y + 8) * 30 + x + 14];
  EXPECT_EQ(differ, 0);
}

TEST_F(ArtTextures, ASpriteWithoutAFileIsPlainWhite) {
  TextureCache cache(offscreen_->renderer());
  Sprite plain;
  plain.pixelSize = {1, 1};
  EXPECT_EQ(cache.Get(plain, 50), cache.White());
  EXPECT_EQ(cache.rasterCount(), 0);
}
}  // namespace
