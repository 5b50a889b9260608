/*
 * Draws a red square offscreen, captures one frame to a PNG and reads the file back to compare its
 * size and middle pixel with the drawing. It also checks that a request covers one frame only and
 * that a failed write is reported. A request takes effect during the next Step, so each check
 * follows one.
 */
#include "platform/backend/sdl/OffscreenRenderer.h"

#include <SDL2/SDL_image.h>

#include <cstring>

#include "platform/backend/sdl/OffscreenTest.h"
#include "platform/render/SpriteRenderer.h"

namespace {
class OffscreenCapture : public OffscreenTest {};

TEST_F(OffscreenCapture, WritesThePictureOfTheNextFrameOnly) {
  auto* r = GameObject::Create("Red")->AddComponent<SpriteRenderer>();
  r->sprite = Square("#ff0000");
  r->sprite->pivot = {0.5f, 0.5f};
  const std::string file = (folder_ / "shot.png").string();
  offscreen_->CaptureNextFrame(file);
  Step();
  ASSERT_TRUE(offscreen_->captureSaved());

  SDL_Surface* shot = IMG_Load(file.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, kWidth);
  EXPECT_EQ(shot->h, kHeight);
  Uint8 red, green, blue;
  Uint32 middle = 0;
  SDL_LockSurface(shot);
  // The pitch is the length of a row in bytes and may include padding, so rows are found by it
  // rather than by the width.
  const auto* row = static_cast<const Uint8*>(shot->pixels) + (kHeight / 2) * shot->pitch;
  // The loaded format decides the bytes per pixel; copying just that many into a zeroed integer
  // also avoids a misaligned read.
  std::memcpy(&middle, row + (kWidth / 2) * shot->format->BytesPerPixel, shot->format->BytesPerPixel);
  SDL_UnlockSurface(shot);
  SDL_GetRGB(middle, shot->format, &red, &green, &blue);
  SDL_FreeSurface(shot);
  EXPECT_EQ(red, 255);
  EXPECT_EQ(green, 0);
  EXPECT_EQ(blue, 0);
  ExpectColor(offscreen_->PixelAt(kWidth / 2, kHeight / 2), kRed, "the drawing itself, once written");

  // With the first picture gone, a file found after the next step could only come from a second
  // capture.
  std::filesystem::remove(file);
  Step();
  EXPECT_FALSE(std::filesystem::exists(file)) << "one capture, one picture";
}

TEST_F(OffscreenCapture, AFolderThatCannotBeWrittenIsReported) {
  offscreen_->CaptureNextFrame((folder_ / "no such folder" / "shot.png").string());
  Step();
  EXPECT_FALSE(offscreen_->captureSaved());
  EXPECT_TRUE(Debug::Contains("could not be written"));
}

}  // namespace
