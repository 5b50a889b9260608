/*
 * Writes small recipes and sound files into a private content folder and checks what loading makes
 * of them: a clip, or null with one debug line. The fixture points the content root at that folder
 * before each test and puts the old root back afterwards. Recipe clips are followed further, from
 * an unrendered state through rendering by a reader, ahead of time or both at once, against a
 * reference synthesised directly. The Ogg decoder is tested apart from loading, on raw bytes.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/audio/AudioDecoders.h"
#include "platform/core/EngineTest.h"
#include "platform/reflect/ContentPaths.h"

namespace {
namespace fs = std::filesystem;

// Reads through stream buffer iterators, which keep whitespace bytes that formatted input would
// skip. A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A content folder of its own, so the clips under test are exactly the ones written here.
class AudioClipLoad : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = ContentRoot();
    // The process id keeps test processes running side by side out of each other's folder.
    root_ = fs::temp_directory_path() / ("playtown-audio-" + std::to_string(::getpid()));
    // Creates audio and audio/street in one go. Write makes no folders, and an ofstream fails
    // silently when its folder is absent.
    fs::create_directories(root_ / "audio/street");
    SetContentRoot(root_.string());
  }
  void TearDown() override {
    // The root is restored before the folder goes, so the content root never names a deleted
    // folder.
    SetContentRoot(saved_);
    fs::remove_all(root_);
    EngineTest::TearDown();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // following Load reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root_ / "audio" / file) << text; }

  std::string saved_;
  fs::path root_;
};

TEST_F(AudioClipLoad, FindsEachKindByNameAndCachesIt) {
  Write("beep.json", R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.1}]})");
  Write("street/tone.json", R"({"layers": [{"wave": "sine", "frequency": 440, "duration": 0.2}]})");
  fs::copy_file(PLAYTOWN_SOURCE_DIR "/tests/platform/audio/data/tone.ogg", root_ / "audio/water.ogg");

  auto beep = AudioClip::Load("beep");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->name, "beep");
  // 0.1 s of duration plus a 0.05 s release that the recipe does not mention.
  EXPECT_NEAR(beep->length, 0.15f, 1e-3f);
  // Compares the handles, not the contents: the second load must return the same clip while beep
  // still holds it.
  EXPECT_EQ(AudioClip::Load("beep"), beep);
  ASSERT_TRUE(AudioClip::Load("street/tone"));

  auto water = AudioClip::Load("water");
  ASSERT_TRUE(water);
  EXPECT_EQ(water->sampleRate, 22050);
  EXPECT_NEAR(water->length, 0.25f, 0.01f);
  EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(AudioClipLoad, MissingBrokenOrEscapingNamesGiveNullAndOneLine) {
  Write("broken.json", "{\"layers\": [");
  Write("silent.wav", "RIFF");
  // Only a fragment of the line is compared, because the full message can go on with the temporary
  // folder's path.
  struct Case {
    const char* name;
    const char* line;
  } cases[] = {
      {"nothing", "AudioClip 'nothing': no audio/nothing.wav, .ogg or .json in "},
      {"broken", "broken.json: not valid JSON"},
      {"silent", "silent.wav: not a RIFF WAVE file"},
      {"../../etc/passwd", "AudioClip '../../etc/passwd': not a valid clip name"},
      {"/etc/passwd", "AudioClip '/etc/passwd': not a valid clip name"},
      {"", "AudioClip '': not a valid clip name"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the count of one below belongs to this name alone.
    Debug::ClearLines();
    EXPECT_EQ(AudioClip::Load(c.name), nullptr) << c.name;
    ASSERT_EQ(Debug::Lines().size(), 1u) << c.name;
    EXPECT_NE(Debug::Lines()[0].find(c.line), std::string::npos) << Debug::Lines()[0];
  }
}

// Loading reads a recipe and leaves the rendering for later; whoever renders it (the reader, the
// worker, or both at once) gives the samples of rendering it in one go.
TEST_F(AudioClipLoad, ARecipeRendersOnceToTheSamplesOfSynthesisingItAtOnce) {
  const std::string recipe = R"({"echo": {"delay": 0.1, "feedback": 0.3}, "layers": [
      {"wave": "saw", "duration": 0.5, "lowPass": 3000, "lowPassEnd": 500, "notes": [[0, "C4"], [0.2, "E4"]]},
      {"wave": "noise", "volume": 0.2, "duration": 0.1, "highPass": 2000}]})";
  AudioClip atOnce;
  std::string error;
  ASSERT_TRUE(SynthesizeClip(nlohmann::json::parse(recipe), atOnce, error)) << error;
  // Each way of rendering gets its own file name. With a shared name the cache could hand back a
  // clip that an earlier round had already rendered.
  for (const char* name : {"read", "ahead", "both"}) {
    Write(std::string(name) + ".json", recipe);
    auto clip = AudioClip::Load(name);
    ASSERT_TRUE(clip) << name;
    // Length and sample rate must be right while samples is still empty, so callers can time a
    // clip before anything is rendered.
    EXPECT_FALSE(clip->ready()) << name;
    EXPECT_TRUE(clip->samples.empty()) << name;
    EXPECT_EQ(clip->length, atOnce.length) << name;
    EXPECT_EQ(clip->sampleRate, atOnce.sampleRate) << name;
    if (std::string(name) != "read") clip->RenderAhead();
    const std::vector<int16_t>* other = nullptr;
    std::thread reader;
    // The second reader races with the Samples call below and, in this round, with the work
    // started by RenderAhead.
    if (std::string(name) == "both") reader = std::thread([&] { other = &clip->Samples(); });
    EXPECT_EQ(clip->Samples(), atOnce.samples) << name;
    // The join must come before other is read, since it makes the thread's write visible. The
    // check above is an EXPECT because an ASSERT would return with the thread still joinable,
    // which ends the program.
    if (reader.joinable()) reader.join();
    if (other) {
      EXPECT_EQ(other, &clip->Samples()) << "one rendering, seen by both";
    }
    EXPECT_TRUE(clip->ready()) << name;
  }
}

TEST(OggDecoder, ReadsVorbisAndRefusesOtherBytes) {
  auto bytes = ReadBytes(PLAYTOWN_SOURCE_DIR "/tests/platform/audio/data/tone.ogg");
  AudioClip clip;
  std::string error;
  ASSERT_TRUE(DecodeOgg(bytes, clip, error)) << error;
  EXPECT_EQ(clip.sampleRate, 22050);
  // A quarter of a second at 22050 Hz is 5512.5, so 5512 whole samples.
  EXPECT_EQ(clip.samples.size(), 5512u);
  EXPECT_NEAR(*std::max_element(clip.samples.begin(), clip.samples.end()), 0.5 * 32767, 0.05 * 32767);

  // An empty input and one cut off after 40 bytes must both be refused.
  for (size_t keep : {size_t{0}, size_t{40}}) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + keep);
    EXPECT_FALSE(DecodeOgg(cut, clip, error)) << keep;
  }
  std::vector<uint8_t> noise(4000, 0x5A);
  EXPECT_FALSE(DecodeOgg(noise, clip, error));
  EXPECT_EQ(error, "not an Ogg Vorbis stream");
}
}  // namespace
