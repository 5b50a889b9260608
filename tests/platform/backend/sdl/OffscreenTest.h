#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/backend/sdl/OffscreenRenderer.h"
#include "platform/camera/Camera.h"
#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

// A 320 x 180 offscreen target (18 pixels per unit through a camera of size 5 at the origin), a
// folder for art written by the test, and pixel checks.
class OffscreenTest : public EngineTest {
 public:
  static constexpr int kWidth = 320, kHeight = 180;
  static constexpr float kPixelsPerUnit = 18;

  void SetUp() override {
    EngineTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("playtown-sdl-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    offscreen_ = std::make_unique<OffscreenRenderer>(kWidth, kHeight);
    ASSERT_TRUE(offscreen_->ok());
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform.SetLocalPosition({0, 0, -10});
    camera_ = eye->AddComponent<Camera>();
  }
  void TearDown() override {
    offscreen_.reset();
    std::filesystem::remove_all(folder_);
    EngineTest::TearDown();
  }

  // Writes an SVG file of the test and returns its path.
  std::string WriteArt(const std::string& name, const std::string& svg) const {
    std::string path = (folder_ / name).string();
    std::ofstream(path) << svg;
    return path;
  }
  // A sprite of a `pixels`-wide square SVG of one colour (a CSS colour), pivot at its centre.
  std::shared_ptr<Sprite> Square(const std::string& fill, float pixels = 100) const {
    std::string size = std::to_string(static_cast<int>(pixels));
    return SpriteOf(WriteArt(fill + size + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size +
                                                       "\" height=\"" + size + "\"><rect width=\"" + size +
                                                       "\" height=\"" + size + "\" fill=\"" + fill + "\"/></svg>"),
                    {pixels, pixels});
  }
  static std::shared_ptr<Sprite> SpriteOf(const std::string& file, Vector2 pixelSize) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::filesystem::path(file).stem().string();
    sprite->file = file;
    sprite->pixelSize = pixelSize;
    return sprite;
  }

  // Steps one frame and draws it.
  void Frame() {
    Step();
    offscreen_->Draw();
  }
  // The pixel at a world point.
  Color At(Vector3 world) const {
    return offscreen_->PixelAt(static_cast<int>(kWidth / 2 + world.x * kPixelsPerUnit),
                               static_cast<int>(kHeight / 2 - world.y * kPixelsPerUnit));
  }

  std::filesystem::path folder_;
  std::unique_ptr<OffscreenRenderer> offscreen_;
  Camera* camera_ = nullptr;
};

// Colours compare to about one step of eight bits.
inline void ExpectColor(Color actual, Color expected, const std::string& where) {
  constexpr float kTolerance = 3.0f / 255;
  EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
  EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
  EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
}

inline constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1},
    kWhite{1, 1, 1, 1}, kMagenta{1, 0, 1, 1};
