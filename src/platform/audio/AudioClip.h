#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound from content/audio: a WAV or OGG file, or a short clip synthesised from a description.
class AudioClip {
 public:
  std::string name;  // "tap" for content/audio/tap.*
  float length = 0;  // seconds
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono
  // Loads (once) and caches a clip by name; nullptr with one log line when missing.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
};
