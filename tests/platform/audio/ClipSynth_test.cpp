/*
 * Feeds JSON sound descriptions to SynthesizeClip and measures the samples that come back.
 * Frequency is read from zero crossings, loudness from the peak within a range, and timing from
 * sample counts at 44100 Hz, so the checks need no stored reference audio. Where two descriptions
 * should mean the same, their samples are compared exactly. The last part runs a table of faulty
 * descriptions and compares the whole error text, which names the path to the fault.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDecoders.h"

namespace {
using nlohmann::json;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the test goes on with the clip as the synthesiser left it.
AudioClip Synth(const json& description) {
  AudioClip clip;
  std::string error;
  EXPECT_TRUE(SynthesizeClip(description, clip, error)) << error;
  return clip;
}

// Looks at the samples from from up to but not including to, cut to the clip's end, so an empty
// range gives 0. Samples are widened to int before abs, so -32768 counts as 32768.
int Peak(const std::vector<int16_t>& samples, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

// Counts steps from a negative sample to one at or above zero, one for each period. For a tone
// lasting one second the count is its frequency in Hz, give or take one, because the rise at the
// very start has no negative sample before it.
int RisingZeroCrossings(const std::vector<int16_t>& samples) {
  int rising = 0;
  for (size_t i = 1; i < samples.size(); ++i) rising += samples[i - 1] < 0 && samples[i] >= 0;
  return rising;
}

// Mixes a gliding tone with vibrato, a late square wave with a moving filter and seeded noise with
// a full envelope, so state carried over from one run to the next would show in the comparison.
const json kChord = json::parse(R"({"volume": 0.8, "layers": [
  {"wave": "sine", "frequency": 523.25, "endFrequency": 784, "duration": 0.1, "vibrato": {"rate": 6, "depth": 0.5}},
  {"wave": "square", "frequency": 262, "duration": 0.05, "start": 0.05, "lowPass": 1500, "lowPassEnd": 600},
  {"wave": "noise", "volume": 0.2, "duration": 0.05, "highPass": 300, "seed": 9,
   "envelope": {"attack": 0.002, "decay": 0.02, "sustain": 0.3, "release": 0.1}}]})");

TEST(ClipSynth, SameDescriptionGivesTheSameSamples) {
  const AudioClip a = Synth(kChord), b = Synth(kChord);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_EQ(a.sampleRate, 44100);
  // Guards against two silent clips passing as equal.
  EXPECT_GT(Peak(a.samples), 1000);

  json reseeded = kChord;
  // Layer 2 is the noise. Its samples depend on the seed, so another seed must change the clip.
  reseeded["layers"][2]["seed"] = 10;
  EXPECT_NE(Synth(reseeded).samples, a.samples);
}

TEST(ClipSynth, LastsUntilTheLastReleaseEndsOrItsLength) {
  // The second layer ends last: 0.1 s start + 0.2 s held + 0.05 s release.
  json d = json::parse(R"({"layers": [
    {"wave": "triangle", "frequency": 440, "duration": 0.1},
    {"wave": "sine", "frequency": 660, "start": 0.1, "duration": 0.2, "envelope": {"release": 0.05}}]})");
  AudioClip clip = Synth(d);
  // 0.35 s * 44100 = 15435 samples.
  EXPECT_EQ(clip.samples.size(), 15435u);
  EXPECT_NEAR(clip.length, 0.35f, 1e-4f);

  // The cut falls at 0.2 * 44100 = 8820 samples, in the middle of the second layer, which is held
  // from 0.1 s to 0.3 s.
  d["length"] = 0.2;  // cut short: ends with a fade, not a click
  clip = Synth(d);
  EXPECT_EQ(clip.samples.size(), 8820u);
  EXPECT_EQ(clip.samples.back(), 0);
  // This range stops 220 samples, about 5 ms, before the end. The note must still be loud there,
  // so the fade has to be a short one.
  EXPECT_GT(Peak(clip.samples, 8000, 8600), 1000);
}

// With no attack or release the tone is at full level for exactly one second. At 441 Hz a period
// is 100 samples, so sample 25 falls on the crest and the peak is not missed between samples. The
// volumes multiply: 0.5 * 0.8 = 0.4 of full scale, about 13107.
TEST(ClipSynth, SineSoundsAtItsFrequencyAndVolume) {
  const AudioClip clip = Synth(json::parse(R"({"volume": 0.5, "layers": [
    {"wave": "sine", "frequency": 441, "volume": 0.8, "duration": 1, "envelope": {"attack": 0, "release": 0}}]})"));
  EXPECT_NEAR(RisingZeroCrossings(clip.samples), 441, 1);
  EXPECT_NEAR(Peak(clip.samples), 0.4 * 32767, 0.004 * 32767);
}

TEST(ClipSynth, LoopFoldsItsTailOntoTheStart) {
  // A note that starts near the end of a 0.5 s loop rings on through the seam.
  json d = json::parse(R"({"length": 0.5, "layers": [
    {"wave": "sine", "frequency": 440, "start": 0.45, "duration": 0.1, "envelope": {"release": 0.05}}]})");
  // Without loop, nothing of the note reaches the start, so any sound found there later must have
  // come from folding.
  const size_t justAfterSeam = 0.02 * 44100, beforeNote = 0.4 * 44100;
  EXPECT_EQ(Peak(Synth(d).samples, 0, justAfterSeam), 0);

  d["loop"] = true;
  const AudioClip loop = Synth(d);
  // Folding adds the tail to the start and leaves the size alone: 0.5 * 44100 = 22050.
  EXPECT_EQ(loop.samples.size(), 22050u);
  EXPECT_GT(Peak(loop.samples, 0, justAfterSeam), 1000);
  // The note ends at 0.45 + 0.1 + 0.05 = 0.6 s, so its tail covers the first 0.1 s. The silent
  // range begins at 0.12 s and stops at 0.4 s, before the note starts.
  EXPECT_EQ(Peak(loop.samples, justAfterSeam * 6, beforeNote), 0);
}

// A note is a start, a pitch and optionally a duration and a volume, and what it leaves out comes
// from its layer. The second description writes the same three notes as separate layers. The third
// note's 0.2 replaces the layer's 0.4 and is not multiplied by it.
TEST(ClipSynth, NotesPlayTheirLayerAtEachStartAndPitch) {
  const AudioClip notes = Synth(json::parse(R"({"layers": [
    {"wave": "triangle", "volume": 0.4, "duration": 0.1, "envelope": {"decay": 0.05, "sustain": 0.5, "release": 0.2},
     "lowPass": 3000, "notes": [[0, "A4"], [0.25, "C#5", 0.3], [0.5, 659.25, 0.05, 0.2]]}]})"));
  const AudioClip written = Synth(json::parse(R"({"layers": [
    {"wave": "triangle", "frequency": 440, "volume": 0.4, "duration": 0.1,
     "envelope": {"decay": 0.05, "sustain": 0.5, "release": 0.2}, "lowPass": 3000},
    {"wave": "triangle", "frequency": "C#5", "start": 0.25, "volume": 0.4, "duration": 0.3,
     "envelope": {"decay": 0.05, "sustain": 0.5, "release": 0.2}, "lowPass": 3000},
    {"wave": "triangle", "frequency": 659.25, "start": 0.5, "volume": 0.2, "duration": 0.05,
     "envelope": {"decay": 0.05, "sustain": 0.5, "release": 0.2}, "lowPass": 3000}]})"));
  EXPECT_EQ(notes.samples, written.samples);
  // The last two notes end together: 0.25 + 0.3 + 0.2 and 0.5 + 0.05 + 0.2 are both 0.75 s.
  EXPECT_NEAR(notes.length, 0.75f, 1e-4f);

  // The rendering time is bounded: at most 1024 layers and notes in all.
  json many = json::parse(R"({"layers": [{"wave": "sine", "duration": 0.01, "notes": []}]})");
  // The last note starts at 10.24 s, well inside the 32 second limit, so only the count can be at
  // fault. Each pair begins with a number, so the JSON library makes it an array and not an
  // object.
  for (int i = 0; i < 1025; ++i) many["layers"][0]["notes"].push_back({i * 0.01, "C4"});
  AudioClip clip;
  std::string error;
  EXPECT_FALSE(SynthesizeClip(many, clip, error));
  EXPECT_EQ(error, "layers: more than 1024 layers and notes in all");
}

// Each semitone multiplies the frequency by the twelfth root of two. C5 is 3 above A4, so 440 *
// 2^(3/12) = 523.25; Eb2 is 30 below, giving 77.78; G#6 is 23 above, giving 1661.2.
TEST(ClipSynth, NoteNamesAreEqualTemperedFromA440) {
  auto tone = [](const json& pitch) {
    json d = json::parse(R"({"layers": [{"wave": "sine", "duration": 1, "envelope": {"attack": 0, "release": 0}}]})");
    d["layers"][0]["frequency"] = pitch;
    return Synth(d).samples;
  };
  EXPECT_EQ(tone("A4"), tone(440));
  EXPECT_EQ(tone("A#3"), tone("Bb3"));
  EXPECT_NEAR(RisingZeroCrossings(tone("C5")), 523, 1);
  EXPECT_NEAR(RisingZeroCrossings(tone("Eb2")), 78, 1);
  EXPECT_NEAR(RisingZeroCrossings(tone("G#6")), 1661, 1);
}

TEST(ClipSynth, EchoRepeatsFadingByItsFeedback) {
  // The click lasts 0.02 + 0.01 = 0.03 s, less than the 0.1 s delay, so each repeat falls alone
  // into its own window of 4410 samples.
  const json click = json::parse(R"({"layers": [
    {"wave": "sine", "frequency": 1000, "volume": 0.8, "duration": 0.02, "envelope": {"attack": 0.005, "release": 0.01}}]})");
  const AudioClip dry = Synth(click);
  json d = click;
  d["echo"] = {{"delay", 0.1}, {"feedback", 0.5}};
  const AudioClip wet = Synth(d);
  const size_t hundredMs = 4410;
  const int first = Peak(wet.samples, 0, hundredMs);
  // The echo is added after the dry sound and must not change its level.
  EXPECT_EQ(first, Peak(dry.samples));
  EXPECT_NEAR(Peak(wet.samples, hundredMs, 2 * hundredMs), first / 2, 2);
  EXPECT_NEAR(Peak(wet.samples, 2 * hundredMs, 3 * hundredMs), first / 4, 2);
  // Ten repeats bring a half-level echo under a thousandth: the clip lasts until then.
  EXPECT_NEAR(wet.length, dry.length + 1.0f, 1e-4f);

  d["echo"]["lowPass"] = 800;  // each repeat of a 1 kHz click is darker, so quieter
  // The margin of 200 is far more than the 2 allowed for rounding above, so only real damping by
  // the filter passes.
  EXPECT_LT(Peak(Synth(d).samples, hundredMs, 2 * hundredMs), first / 2 - 200);
}

TEST(ClipSynth, LongLoopCarriesItsEchoOverTheSeam) {
  // A note at the end of a 30 s loop echoes into the loop's start, where it is heard again.
  const AudioClip loop = Synth(json::parse(R"({"length": 30, "loop": true, "echo": {"delay": 0.2, "feedback": 0.4},
    "layers": [{"wave": "sine", "duration": 0.05, "notes": [[29.8, "A5"]]}]})"));
  // ASSERT, since every position below is counted against a loop of exactly 30 s.
  ASSERT_EQ(loop.samples.size(), 30u * 44100);
  const size_t tenMs = 441;
  // Position 2980 in units of 10 ms is 29.8 s, where the note starts.
  const int note = Peak(loop.samples, 2980 * tenMs);
  EXPECT_GT(note, 1000);
  // The echoes at 30.0 s and 30.2 s wrap to 0 s and 0.2 s. One pass of feedback leaves 0.4 of the
  // note, and two leave 0.4 * 0.4 = 0.16.
  EXPECT_NEAR(Peak(loop.samples, 0, 15 * tenMs), 0.4 * note, 0.02 * note);
  EXPECT_NEAR(Peak(loop.samples, 15 * tenMs, 35 * tenMs), 0.16 * note, 0.02 * note);
  // By 3 s the echo has been multiplied by 0.4 some fifteen times, which is less than one sample
  // step, so the middle must be exactly silent.
  EXPECT_EQ(Peak(loop.samples, 300 * tenMs, 2900 * tenMs), 0);
}

// One faulty description, kept as text and parsed when its test runs, with the complete error it
// must give.
struct BadDescription {
  const char* name;
  const char* json;
  const char* error;
};
// Found by GoogleTest when it prints a parameter; otherwise a failure would show the struct as raw
// bytes.
void PrintTo(const BadDescription& c, std::ostream* os) { *os << c.name; }

class ClipSynthRejects : public ::testing::TestWithParam<BadDescription> {};

TEST_P(ClipSynthRejects, NamingWhereTheFaultIs) {
  AudioClip clip;
  std::string error;
  // The text itself must be valid JSON, as json::parse throws on a syntax error before the
  // synthesiser is reached.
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
        BadDescription{"TooLong", R"({"layers": [{"wave": "noise", "start": 31, "duration": 2}]})",
                       "layers[0].duration: the layer ends after 32 seconds"},
        BadDescription{"NoteTooLate", R"({"layers": [{"wave": "sine", "duration": 1, "notes": [[0, "C4"], [31.5, "D4"]]}]})",
                       "layers[0].notes[1]: the note ends after 32 seconds"},
        BadDescription{"UnknownNote", R"({"layers": [{"wave": "sine", "duration": 1, "notes": [[0, "H4"]]}]})",
                       "layers[0].notes[0]: pitch expected a number from 20 to 20000 or a note such as A4"},
        BadDescription{"NoteTooLow", R"({"layers": [{"wave": "sine", "frequency": "C0", "duration": 1}]})",
                       "layers[0].frequency: expected a number from 20 to 20000 or a note such as A4"},
        BadDescription{"NoteWithoutPitch", R"({"layers": [{"wave": "sine", "duration": 1, "notes": [[0]]}]})",
                       "layers[0].notes[0]: expected [start, pitch], [start, pitch, duration] or [start, pitch, duration, volume]"},
        BadDescription{"NotesAndFrequency",
                       R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 1, "notes": [[0, "C4"]]}]})",
                       "layers[0].frequency: comes from each note"},
        BadDescription{"NoiseNotes", R"({"layers": [{"wave": "noise", "duration": 1, "notes": [[0, "C4"]]}]})",
                       "layers[0].notes: noise has no pitch to play notes with"},
        BadDescription{"RunawayEcho", R"({"echo": {"delay": 0.3, "feedback": 0.9}, "layers": [{"wave": "noise", "duration": 1}]})",
                       "echo.feedback: expected a number from 0 to 0.7"},
        BadDescription{"LoopWithoutLength", R"({"loop": true, "layers": [{"wave": "noise", "duration": 1}]})",
                       "loop: a loop needs a length"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
