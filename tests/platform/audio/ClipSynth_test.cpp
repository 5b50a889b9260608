#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDecoders.h"

namespace {
using nlohmann::json;

AudioClip Synth(const json& description) {
  AudioClip clip;
  std::string error;
  EXPECT_TRUE(SynthesizeClip(description, clip, error)) << error;
  return clip;
}

int Peak(const std::vector<int16_t>& samples, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

const json kChord = json::parse(R"({"volume": 0.8, "layers": [
  {"wave": "sine", "frequency": 523.25, "endFrequency": 784, "duration": 0.1, "vibrato": {"rate": 6, "depth": 0.5}},
  {"wave": "square", "frequency": 262, "duration": 0.05, "start": 0.05, "lowPass": 1500, "lowPassEnd": 600},
  {"wave": "noise", "volume": 0.2, "duration": 0.05, "highPass": 300, "seed": 9,
   "envelope": {"attack": 0.002, "decay": 0.02, "sustain": 0.3, "release": 0.1}}]})");

TEST(ClipSynth, SameDescriptionGivesTheSameSamples) {
  const AudioClip a = Synth(kChord), b = Synth(kChord);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_EQ(a.sampleRate, 44100);
  EXPECT_GT(Peak(a.samples), 1000);

  json reseeded = kChord;
  reseeded["layers"][2]["seed"] = 10;
  EXPECT_NE(Synth(reseeded).samples, a.samples);
}

TEST(ClipSynth, LastsUntilTheLastReleaseEndsOrItsLength) {
  // The second layer ends last: 0.1 s start + 0.2 s held + 0.05 s release.
  json d = json::parse(R"({"layers": [
    {"wave": "triangle", "frequency": 440, "duration": 0.1},
    {"wave": "sine", "frequency": 660, "start": 0.1, "duration": 0.2, "envelope": {"release": 0.05}}]})");
  AudioClip clip = Synth(d);
  EXPECT_EQ(clip.samples.size(), 15435u);
  EXPECT_NEAR(clip.length, 0.35f, 1e-4f);

  d["length"] = 0.2;  // cut short: ends with a fade, not a click
  clip = Synth(d);
  EXPECT_EQ(clip.samples.size(), 8820u);
  EXPECT_EQ(clip.samples.back(), 0);
  EXPECT_GT(Peak(clip.samples, 8000, 8600), 1000);
}

TEST(ClipSynth, SineSoundsAtItsFrequencyAndVolume) {
  const AudioClip clip = Synth(json::parse(R"({"volume": 0.5, "layers": [
    {"wave": "sine", "frequency": 441, "volume": 0.8, "duration": 1, "envelope": {"attack": 0, "release": 0}}]})"));
  int rising = 0;
  for (size_t i = 1; i < clip.samples.size(); ++i) rising += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
  EXPECT_NEAR(rising, 441, 1);
  EXPECT_NEAR(Peak(clip.samples), 0.4 * 32767, 0.004 * 32767);
}

TEST(ClipSynth, LoopFoldsItsTailOntoTheStart) {
  // A note that starts near the end of a 0.5 s loop rings on through the seam.
  json d = json::parse(R"({"length": 0.5, "layers": [
    {"wave": "sine", "frequency": 440, "start": 0.45, "duration": 0.1, "envelope": {"release": 0.05}}]})");
  const size_t justAfterSeam = 0.02 * 44100, beforeNote = 0.4 * 44100;
  EXPECT_EQ(Peak(Synth(d).samples, 0, justAfterSeam), 0);

  d["loop"] = true;
  const AudioClip loop = Synth(d);
  EXPECT_EQ(loop.samples.size(), 22050u);
  EXPECT_GT(Peak(loop.samples, 0, justAfterSeam), 1000);
  EXPECT_EQ(Peak(loop.samples, justAfterSeam * 6, beforeNote), 0);
}

struct BadDescription {
  const char* name;
  const char* json;
  const char* error;
};
void PrintTo(const BadDescription& c, std::ostream* os) { *os << c.name; }

class ClipSynthRejects : public ::testing::TestWithParam<BadDescription> {};

TEST_P(ClipSynthRejects, NamingWhereTheFaultIs) {
  AudioClip clip;
  std::string error;
  EXPECT_FALSE(SynthesizeClip(json::parse(GetParam().json), clip, error));
  EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, ClipSynthRejects,
    ::testing::Values(
        BadDescription{"NotAnObject", "[]", "description: expected an object"},
        BadDescription{"NoLayers", R"({"layers": []})", "layers: expected a list of 1 to 64 layers"},
        BadDescription{"UnknownKey", R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 1, "volum": 1}]})",
                       "layers[0].volum: unknown key"},
        BadDescription{"UnknownWave", R"({"layers": [{"wave": "organ", "frequency": 440, "duration": 1}]})",
                       "layers[0].wave: expected sine, triangle, square, saw or noise"},
        BadDescription{"NoFrequency", R"({"layers": [{"wave": "saw", "duration": 1}]})", "layers[0].frequency: missing"},
        BadDescription{"NoDuration", R"({"layers": [{"wave": "noise"}]})", "layers[0].duration: missing"},
        BadDescription{"LoudLayer", R"({"layers": [{"wave": "noise", "duration": 1, "volume": 3}]})",
                       "layers[0].volume: expected a number from 0 to 1"},
        BadDescription{"BadEnvelope",
                       R"({"layers": [{"wave": "noise", "duration": 1, "envelope": {"sustain": "full"}}]})",
                       "layers[0].envelope.sustain: expected a number from 0 to 1"},
        BadDescription{"TooLong", R"({"layers": [{"wave": "noise", "start": 9, "duration": 2}]})",
                       "layers[0].duration: the layer ends after 10 seconds"},
        BadDescription{"LoopWithoutLength", R"({"loop": true, "layers": [{"wave": "noise", "duration": 1}]})",
                       "loop: a loop needs a length"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
