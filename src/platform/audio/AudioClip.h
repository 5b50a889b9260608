#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound from content/audio: a WAV or OGG file, or a short clip synthesised from a description.
// Clips are immutable once loaded and shared by every source that plays them.
class AudioClip {
 public:
  std::string name;  // "tap" for content/audio/tap.*
  float length = 0;  // seconds
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono; stereo files are mixed down
  // Loads (once) and caches a clip by name; nullptr with one log line when missing.
  // Looks for content/audio/NAME.wav, then NAME.ogg, then NAME.json (a synth description).
  // Names are relative to content/audio: letters, digits, ' ', '_', '-', '.', and '/' between
  // folder names; anything that could leave the folder is refused.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // Sets `length` from the samples and the rate.
  void UpdateLength() { length = sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0; }
};
