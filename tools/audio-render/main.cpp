// playtown-audio-render NAME OUT.wav: loads the clip NAME from content/audio (a WAV, OGG or synth
// description; PLAYTOWN_CONTENT_DIR picks another content folder) and writes it as a 16-bit mono
// WAV, so a sound can be listened to and measured while it is being designed.
#include <cstdio>
#include <fstream>

#include "platform/audio/AudioClip.h"

namespace {
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const AudioClip& clip, const char* path) {
  std::ofstream out(path, std::ios::binary);
  const auto dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(clip.sampleRate));
  Put32(out, static_cast<uint32_t>(clip.sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (int16_t s : clip.Samples()) Put16(out, static_cast<uint16_t>(s));
  return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: playtown-audio-render NAME OUT.wav\n");
    return 2;
  }
  auto clip = AudioClip::Load(argv[1]);
  if (!clip) return 1;
  if (!WriteWav(*clip, argv[2])) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %.3f s, %d Hz, %zu samples\n", argv[1], clip->length, clip->sampleRate, clip->Samples().size());
  return 0;
}
