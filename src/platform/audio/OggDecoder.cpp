/*
 * Turns an Ogg Vorbis stream held in memory into a mono 16-bit AudioClip. DecodeOgg gives
 * libvorbisfile a Reader and the callbacks below, which move one shared position through the
 * caller's bytes, then pulls blocks of float samples until the stream ends or a check fails. The
 * clip is written only once the whole stream has decoded, so a failure leaves it as it was.
 */
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio/AudioDecoders.h"
#include "platform/audio/OggLibrary.h"

namespace {
constexpr double kMaxSeconds = 600;

// The decoder reads the file from memory through these callbacks.
struct Reader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
  auto* r = static_cast<Reader*>(source);
  if (size == 0) return 0;
  // Hands out whole items only: with 10 bytes left and a size of 4, two items are copied and the
  // position moves by 8.
  const size_t n = std::min(count, (r->bytes.size() - r->at) / size);
  if (n > 0) std::memcpy(out, r->bytes.data() + r->at, n * size);
  r->at += n * size;
  return n;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<Reader*>(source);
  const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                                                       : static_cast<ogg_int64_t>(r->bytes.size());
  const ogg_int64_t to = base + offset;
  // The end itself is a valid position, since the library seeks there to learn the length. A
  // refused seek leaves the position unchanged.
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
  r->at = static_cast<size_t>(to);
  return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Reader*>(source)->at); }
}  // namespace

bool DecodeOgg(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error) {
  const OggLibrary* ov = OggLibrary::Get(error);
  if (!ov) return false;
  Reader reader{bytes};
  OggVorbis_File file;
  const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  if (ov->open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
    error = "not an Ogg Vorbis stream";
    return false;
  }
  const vorbis_info* first = ov->info(&file, -1);
  const long rate = first ? first->rate : 0;
  std::vector<int16_t> samples;
  bool ok = rate > 0;
  if (!ok) error = "stream has no sample rate";
  while (ok) {
    float** pcm = nullptr;
    int section = 0;
    // Yields at most 4096 frames, 0 at the end and a negative value on a fault. The library owns
    // the buffers behind pcm, one per channel, so they are used up before the next call.
    const long frames = ov->read_float(&file, &pcm, 4096, &section);
    if (frames == 0) break;
    const vorbis_info* info = ov->info(&file, section);
    if (frames < 0 || !info || info->channels < 1) {
      error = "corrupt stream";
      ok = false;
    } else if (info->rate != rate) {
      error = "sample rate changes inside the stream";
      // Checked before the block is appended, which bounds memory: at 48000 Hz the limit is
      // 28,800,000 samples.
      ok = false;
    } else if (static_cast<double>(samples.size() + frames) > kMaxSeconds * rate) {
      error = "longer than ten minutes";
      ok = false;
    } else {
      for (long i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < info->channels; ++c) sum += pcm[c][i];
        const float mono = std::clamp(sum / info->channels, -1.0f, 1.0f);
        // Full scale is symmetric: 1.0 becomes 32767 and -1.0 becomes -32767.
        samples.push_back(static_cast<int16_t>(std::lround(mono * 32767)));
      }
    }
  }
  // Every path after a successful open comes through here. With no close callback, this frees the
  // decoder's state but not the caller's bytes.
  ov->clear(&file);
  if (ok && samples.empty()) {
    error = "no samples";
    ok = false;
  }
  if (!ok) return false;
  clip.samples = std::move(samples);
  clip.sampleRate = static_cast<int>(rate);
  clip.UpdateLength();
  return true;
}
