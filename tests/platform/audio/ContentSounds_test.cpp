#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/core/EngineTest.h"
#include "platform/reflect/ContentPaths.h"

namespace {
// The game's own sounds are for small children: short, never clipping, no DC offset, and a
// loop that repeats without a click.
class ContentSounds : public EngineTest {};

TEST_F(ContentSounds, AreShortGentleAndLoopsAreSeamless) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ContentPath("audio"))) {
    const std::string name = entry.path().stem().string();
    auto clip = AudioClip::Load(name);
    ASSERT_TRUE(clip) << name;
    ++checked;
    ASSERT_FALSE(clip->samples.empty()) << name;
    EXPECT_LE(clip->length, 2.0f) << name;
    int peak = 0, largestStep = 0;
    double sum = 0;
    for (size_t i = 0; i < clip->samples.size(); ++i) {
      peak = std::max(peak, std::abs(int{clip->samples[i]}));
      sum += clip->samples[i];
      if (i > 0) largestStep = std::max(largestStep, std::abs(clip->samples[i] - clip->samples[i - 1]));
    }
    EXPECT_LT(peak, 0.8 * 32767) << name;
    EXPECT_LT(std::abs(sum / clip->samples.size()), 0.005 * 32767) << name;
    if (name.ends_with("_loop")) {
      EXPECT_LE(std::abs(clip->samples.front() - clip->samples.back()), largestStep) << name;
    }
  }
  EXPECT_GT(checked, 0);
}
}  // namespace
