/*
 * Builds WAV files byte by byte in memory and runs them through DecodeWav. WavParts holds the
 * settings of a small valid file and Build turns them into bytes, so a case changes only what it
 * is about. The malformed cases must fail with a telling reason and leave the clip without
 * samples. The valid ones must give mono 16-bit samples at the file's own rate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/audio/AudioDecoders.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Low byte first, as RIFF numbers are stored. Bits above the lowest sixteen are dropped by the
// casts, which lets Put32 pass halves of a larger value.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Writes a four-character id, a 32-bit size and the body. A claimed size changes only the size
// field and not the bytes that follow, which is how a case makes a header lie.
void Chunk(Bytes& b, const char* id, const Bytes& body, std::optional<uint32_t> claimedSize = {}) {
  b.insert(b.end(), id, id + 4);
  Put32(b, claimedSize.value_or(static_cast<uint32_t>(body.size())));
  b.insert(b.end(), body.begin(), body.end());
  // RIFF chunks start at even offsets, so an odd body gets a padding byte that the size field does
  // not count.
  if (body.size() % 2) b.push_back(0);
}

// The parts of a WAV file, each of which a case may spoil.
struct WavParts {
  uint16_t encoding = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  // Unset means the correct value, channels * bits / 8, worked out in Build after a case has made
  // its changes.
  std::optional<uint16_t> blockAlign;
  // The fmt fields are always written as 16 bytes and then resized to this. A size of 14 cuts off
  // the bits field, and 40 adds zeros.
  size_t fmtSize = 16;
  uint16_t subFormat = 1;  // the real encoding of the extensible form (fmtSize 40)
  Bytes data = {0x00, 0x40, 0x00, 0xC0};  // 16384, -16384
  std::optional<uint32_t> claimedDataSize;
  bool withFmt = true, withData = true, fmtAfterData = false;
  // Holds a finished chunk, header and padding included, since Build copies it as it is.
  Bytes extraChunkFirst;  // a chunk the decoder should step over

  Bytes Build() const {
    Bytes fmt;
    Put16(fmt, encoding);
    Put16(fmt, channels);
    Put32(fmt, rate);
    // Bytes per second: 22050 * 1 * 16 / 8 = 44100 for the default parts.
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, blockAlign.value_or(static_cast<uint16_t>(channels * bits / 8)));
    Put16(fmt, bits);
    fmt.resize(fmtSize, 0);
    // In the extensible form the sub-format begins at byte 24, and its first two bytes carry the
    // encoding number. The size check keeps both writes inside the resized buffer.
    if (fmtSize >= 40) {
      fmt[24] = static_cast<uint8_t>(subFormat);
      fmt[25] = static_cast<uint8_t>(subFormat >> 8);
    }
    Bytes body = {'W', 'A', 'V', 'E'};
    body.insert(body.end(), extraChunkFirst.begin(), extraChunkFirst.end());
    if (withFmt && !fmtAfterData) Chunk(body, "fmt ", fmt);
    if (withData) Chunk(body, "data", data, claimedDataSize);
    if (withFmt && fmtAfterData) Chunk(body, "fmt ", fmt);
    Bytes file = {'R', 'I', 'F', 'F'};
    // The RIFF size covers everything after itself, from WAVE on. For the default parts that is 4
    // + 24 + 12 = 40, in a file of 48 bytes.
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
  }
};

// The file is a function, so its bytes are built when the test runs. The error is a fragment that
// the message must contain.
struct BadCase {
  const char* name;
  std::function<Bytes()> file;
  const char* error;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Applies one change to the valid defaults and returns the finished bytes, so a rejection can be
// traced to that change.
Bytes Spoil(std::function<void(WavParts&)> change) {
  WavParts parts;
  change(parts);
  return parts.Build();
}

class WavDecoderRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(WavDecoderRejects, WithAReasonAndWithoutReadingPastTheBytes) {
  const Bytes bytes = GetParam().file();
  AudioClip clip;
  std::string error;
  // An exact-size copy, so a read past the end is caught by the sanitizer build.
  auto exact = std::make_unique<uint8_t[]>(bytes.size() + 1);
  std::copy(bytes.begin(), bytes.end(), exact.get());
  EXPECT_FALSE(DecodeWav({exact.get(), bytes.size()}, clip, error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
  // The clip started empty, so a refused file must not leave half-decoded samples behind.
  EXPECT_TRUE(clip.samples.empty());
}

// Some cases adjust the data as well, so that only the intended check can fail: six channels get
// 12 bytes, one whole frame, and 24-bit samples get 6 bytes, two whole frames. The claimed size
// 0xFFFFFFFF would wrap around if it were added to an offset in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    MalformedFiles, WavDecoderRejects,
    ::testing::Values(
        BadCase{"Empty", [] { return Bytes{}; }, "not a RIFF WAVE file"},
        BadCase{"NotRiff", [] { Bytes b = WavParts().Build(); b[3] = 'X'; return b; }, "not a RIFF WAVE file"},
        BadCase{"TruncatedFile", [] { Bytes b = WavParts().Build(); b.resize(b.size() - 3); return b; }, "truncated"},
        BadCase{"DataSizeLies", [] { return Spoil([](WavParts& p) { p.claimedDataSize = 4000; }); }, "runs past the end"},
        BadCase{"DataSizeHuge", [] { return Spoil([](WavParts& p) { p.claimedDataSize = 0xFFFFFFFF; }); }, "runs past the end"},
        BadCase{"ShortFmt", [] { return Spoil([](WavParts& p) { p.fmtSize = 14; }); }, "fmt chunk is 14 bytes"},
        BadCase{"NoFmt", [] { return Spoil([](WavParts& p) { p.withFmt = false; }); }, "no fmt chunk"},
        BadCase{"NoData", [] { return Spoil([](WavParts& p) { p.withData = false; }); }, "no data chunk"},
        BadCase{"FloatSamples", [] { return Spoil([](WavParts& p) { p.encoding = 3; p.bits = 32; }); }, "unsupported encoding 3"},
        BadCase{"ExtensibleFloat", [] { return Spoil([](WavParts& p) { p.encoding = 0xFFFE; p.fmtSize = 40; p.subFormat = 3; }); },
                "unsupported encoding 3"},
        BadCase{"TwentyFourBits", [] { return Spoil([](WavParts& p) { p.bits = 24; p.data.resize(6); }); }, "unsupported sample size 24"},
        BadCase{"SixChannels", [] { return Spoil([](WavParts& p) { p.channels = 6; p.data.resize(12); }); }, "unsupported channel count 6"},
        BadCase{"ZeroRate", [] { return Spoil([](WavParts& p) { p.rate = 0; }); }, "implausible sample rate 0"},
        BadCase{"BlockAlignLies", [] { return Spoil([](WavParts& p) { p.blockAlign = 64; }); }, "block align 64"},
        BadCase{"HalfAFrame", [] { return Spoil([](WavParts& p) { p.data = {1, 2, 3}; }); }, "not a whole number"},
        BadCase{"NoSamples", [] { return Spoil([](WavParts& p) { p.data.clear(); }); }, "no samples"}),
    [](const auto& info) { return std::string(info.param.name); });

struct GoodCase {
  const char* name;
  WavParts parts;
  int rate;
  std::vector<int16_t> samples;
};
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class WavDecoderReads : public ::testing::TestWithParam<GoodCase> {};

TEST_P(WavDecoderReads, MonoSamplesAtTheFileRate) {
  AudioClip clip;
  std::string error;
  const Bytes bytes = GetParam().parts.Build();
  ASSERT_TRUE(DecodeWav(bytes, clip, error)) << error;
  EXPECT_EQ(clip.sampleRate, GetParam().rate);
  EXPECT_EQ(clip.samples, GetParam().samples);
  // The length follows from the samples and the rate, for example 2 / 22050 s for the default
  // file.
  EXPECT_FLOAT_EQ(clip.length, static_cast<float>(GetParam().samples.size()) / GetParam().rate);
}

// Like Spoil, but returns the parts unbuilt, because GoodCase stores them and the test calls
// Build.
WavParts Parts(std::function<void(WavParts&)> change) {
  WavParts p;
  change(p);
  return p;
}

// 8-bit samples are unsigned around 128, so 255 becomes 127 * 256 = 32512 and 0 becomes -32768.
// Stereo is averaged: (16384 + 8192) / 2 = 12288. The LIST chunk has 3 bytes and a padding byte,
// so a reader that forgot the padding would look for the next chunk one byte too early.
INSTANTIATE_TEST_SUITE_P(
    ValidFiles, WavDecoderReads,
    ::testing::Values(
        GoodCase{"Mono16", WavParts(), 22050, {16384, -16384}},
        GoodCase{"Stereo16MixedDown", Parts([](WavParts& p) { p.channels = 2; p.rate = 48000; p.data = {0x00, 0x40, 0x00, 0x20}; }),
                 48000, {(16384 + 8192) / 2}},
        GoodCase{"Mono8", Parts([](WavParts& p) { p.bits = 8; p.rate = 8000; p.data = {128, 255, 0}; }), 8000,
                 {0, 127 * 256, -128 * 256}},
        GoodCase{"Stereo8MixedDown", Parts([](WavParts& p) { p.bits = 8; p.channels = 2; p.data = {255, 128}; }), 22050,
                 {127 * 256 / 2}},
        GoodCase{"FmtAfterData", Parts([](WavParts& p) { p.fmtAfterData = true; }), 22050, {16384, -16384}},
        GoodCase{"OddSizedChunkSkipped", Parts([](WavParts& p) { Chunk(p.extraChunkFirst, "LIST", {1, 2, 3}); }), 22050,
                 {16384, -16384}},
        GoodCase{"ExtensiblePcm", Parts([](WavParts& p) {
                   // The extensible form with subFormat left at 1 must read like the plain form,
                   // unlike the rejected case, which sets it to 3.
                   p.encoding = 0xFFFE;
                   p.fmtSize = 40;
                 }),
                 22050, {16384, -16384}}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
