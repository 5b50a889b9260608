/*
 * Decodes 8-bit and 16-bit PCM WAVE files, mono or stereo, into a mono 16-bit AudioClip. DecodeWav
 * walks the chunks of the RIFF container, keeps views of the format and sample data, has
 * ReadFormat check the former, and only then averages the channels. The clip is touched after the
 * last check, so a refused file leaves it unchanged.
 */
#include <optional>

#include "platform/audio/AudioDecoders.h"

namespace {
// Multi-byte values are little-endian: bytes 0x44 0xAC give 44100. These helpers don't check the
// range, so callers make sure that the bytes exist.
uint16_t U16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
bool Tag(std::span<const uint8_t> b, size_t at, const char* tag) {
  return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct Format {
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

bool ReadFormat(std::span<const uint8_t> chunk, Format& format, std::string& error) {
  if (chunk.size() < 16) {
    error = "fmt chunk is " + std::to_string(chunk.size()) + " bytes, needs 16";
    return false;
  }
  uint16_t encoding = U16(chunk, 0);
  // The extensible form carries the real encoding in the first two bytes of its sub-format.
  if (encoding == kFormatExtensible && chunk.size() >= 40) encoding = U16(chunk, 24);
  if (encoding != kFormatPcm) {
    error = "unsupported encoding " + std::to_string(encoding) + " (only PCM)";
    return false;
  }
  // Bytes 8 to 11, the average byte rate, are skipped because nothing here depends on them.
  format = {U16(chunk, 2), U32(chunk, 4), U16(chunk, 12), U16(chunk, 14)};
  if (format.channels != 1 && format.channels != 2) {
    error = "unsupported channel count " + std::to_string(format.channels) + " (mono or stereo)";
    return false;
  }
  if (format.bits != 8 && format.bits != 16) {
    error = "unsupported sample size " + std::to_string(format.bits) + " bits (8 or 16)";
    return false;
  }
  if (format.rate == 0 || format.rate > 384000) {
    error = "implausible sample rate " + std::to_string(format.rate);
    return false;
  }
  // Stereo at 16 bits needs 2 * 16 / 8 = 4. Passing this also means blockAlign is at least 1, so
  // DecodeWav can divide by it.
  if (format.blockAlign != format.channels * format.bits / 8) {
    error = "block align " + std::to_string(format.blockAlign) + " does not match " +
            std::to_string(format.channels) + " channels of " + std::to_string(format.bits) + " bits";
    return false;
  }
  return true;
}

int Sample(std::span<const uint8_t> data, size_t at, uint16_t bits) {
  // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
  // becomes 32512.
  if (bits == 8) return (data[at] - 128) * 256;
  return static_cast<int16_t>(U16(data, at));
}
}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
    error = "not a RIFF WAVE file";
    return false;
  }
  // The RIFF size leaves out the first 8 bytes. The sum is 64-bit so that a size near the 32-bit
  // limit can't wrap, and bytes beyond this end are ignored.
  const uint64_t end = 8 + static_cast<uint64_t>(U32(bytes, 4));
  if (end > bytes.size()) {
    error = "truncated: the header promises " + std::to_string(end) + " bytes, the file has " +
            std::to_string(bytes.size());
    return false;
  }
  std::optional<std::span<const uint8_t>> fmt, data;
  for (uint64_t at = 12; at + 8 <= end;) {
    const uint64_t size = U32(bytes, at + 4);
    const uint64_t body = at + 8;
    if (body + size > end) {
      error = "chunk '" + std::string(bytes.begin() + at, bytes.begin() + at + 4) + "' runs past the end of the file";
      return false;
    }
    auto chunk = bytes.subspan(body, size);
    // The first chunk of each kind wins; later duplicates and unknown chunks are stepped over. The
    // two may come in either order, as they are read after the loop.
    if (Tag(bytes, at, "fmt ") && !fmt) fmt = chunk;
    if (Tag(bytes, at, "data") && !data) data = chunk;
    // A size of 5 moves on by 6.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!fmt || !data) {
    error = fmt ? "no data chunk" : "no fmt chunk";
    return false;
  }
  Format format;
  if (!ReadFormat(*fmt, format, error)) return false;
  if (data->size() % format.blockAlign != 0) {
    error = "data size " + std::to_string(data->size()) + " is not a whole number of " +
            std::to_string(format.blockAlign) + "-byte frames";
    return false;
  }
  const size_t frames = data->size() / format.blockAlign;
  if (frames == 0) {
    error = "no samples";
    return false;
  }
  const size_t bytesPerSample = format.bits / 8;
  clip.samples.resize(frames);
  for (size_t i = 0; i < frames; ++i) {
    const size_t at = i * format.blockAlign;
    int sum = 0;
    for (size_t c = 0; c < format.channels; ++c) sum += Sample(*data, at + c * bytesPerSample, format.bits);
    // The average of 16-bit values fits in 16 bits. Division drops the fraction towards zero: 3
    // and -6 give -1.
    clip.samples[i] = static_cast<int16_t>(sum / format.channels);
  }
  clip.sampleRate = static_cast<int>(format.rate);
  clip.UpdateLength();
  return true;
}
