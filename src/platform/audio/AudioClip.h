#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ProcessValue.h"

struct SynthRecipe;

// A sound from content/audio: a WAV or OGG file, or a short clip synthesised from a description.
// Clips are immutable once loaded and shared by every source that plays them.
//
// A synthesised clip knows its name, rate and length as soon as it is loaded; its samples are
// rendered once, when they are first read, or ahead on a worker thread: so loading a scene never
// waits for synthesis, and a run that plays nothing audible (headless) never synthesises at all.
class AudioClip {
 public:
  std::string name;  // "tap" for content/audio/tap.*
  float length = 0;  // seconds
  int sampleRate = 44100;
  // Mono; stereo files are mixed down. Filled by the decoders and by hand; a clip that Load
  // synthesises leaves it empty: read its samples through Samples().
  std::vector<int16_t> samples;

  // The samples: `samples`, or those of the recipe, rendered first on this thread unless they
  // are already (waiting for the worker when it has begun them). Thread-safe.
  const std::vector<int16_t>& Samples() const;
  // True when Samples() returns without rendering or waiting.
  bool ready() const;
  // Queues the recipe's rendering on the worker thread (shorter clips first) unless it is done or
  // under way; Samples() of another thread meanwhile waits for it or renders it itself.
  void RenderAhead() const;

  // While true (the window sets it), Load queues every synthesised clip's rendering at once.
  static inline ProcessValue<bool> renderOnLoad{false};

  // Loads (once) and caches a clip by name; nullptr with one log line when missing.
  // Looks for content/audio/NAME.wav, then NAME.ogg, then NAME.json (a synth description).
  // Names are relative to content/audio: letters, digits, ' ', '_', '-', '.', and '/' between
  // folder names; anything that could leave the folder is refused.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // Sets `length` from the samples and the rate.
  void UpdateLength() { length = sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0; }

  struct Rendering;  // a recipe and, once rendered, its samples

 private:
  static std::shared_ptr<Rendering> RenderingOf(std::shared_ptr<const SynthRecipe> recipe, size_t samples);
  std::shared_ptr<Rendering> rendering_;  // null for a clip whose samples are `samples`
};
