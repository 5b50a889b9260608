#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/core/EngineTest.h"
#include "platform/reflect/ContentPaths.h"

namespace {
// The game's own sounds are for small children: short, never clipping, no DC offset, a loop
// that repeats without a click, effects about equally loud and music quieter than any of them.
class ContentSounds : public EngineTest {};

// The loudest tenth of a second, in dB below full scale: what sets how loud a clip is heard.
double LoudestDb(const std::vector<int16_t>& samples, int rate) {
  const size_t window = rate / 10;
  double loudest = 0;
  for (size_t from = 0; from == 0 || from + window <= samples.size(); from += window / 4) {
    double power = 0;
    for (size_t i = from; i < std::min(from + window, samples.size()); ++i) power += static_cast<double>(samples[i]) * samples[i];
    loudest = std::max(loudest, power / window);
  }
  return 10 * std::log10(loudest / (32768.0 * 32768.0));
}

TEST_F(ContentSounds, AreShortGentleAndLoopsAreSeamless) {
  double loudestEffect = -200, quietestEffect = 0, loudestMusic = -200;
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ContentPath("audio"))) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".json" && extension != ".wav" && extension != ".ogg") continue;  // the README
    const std::string name = entry.path().stem().string();
    auto clip = AudioClip::Load(name);
    ASSERT_TRUE(clip) << name;
    ++checked;
    const std::vector<int16_t>& samples = clip->Samples();
    ASSERT_FALSE(samples.empty()) << name;
    const bool music = name.ends_with("_music_loop"), loop = name.ends_with("_loop");
    EXPECT_LE(clip->length, music ? 32.0f : loop ? 4.0f : 2.0f) << name;
    int peak = 0, largestStep = 0;
    double sum = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      peak = std::max(peak, std::abs(int{samples[i]}));
      sum += samples[i];
      if (i > 0) largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    EXPECT_LT(peak, 0.8 * 32767) << name;
    EXPECT_LT(std::abs(sum / samples.size()), 0.005 * 32767) << name;
    if (loop) {
      EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep) << name;
    }
    const double loudest = LoudestDb(samples, clip->sampleRate);
    if (music) {
      loudestMusic = std::max(loudestMusic, loudest);
    } else if (!loop) {
      EXPECT_LT(loudest, -12) << name;
      loudestEffect = std::max(loudestEffect, loudest);
      quietestEffect = std::min(quietestEffect, loudest);
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_LT(loudestEffect - quietestEffect, 8) << "effects differ too much in loudness";
  EXPECT_LT(loudestMusic, quietestEffect - 3) << "music must stay under every effect";
}
}  // namespace
