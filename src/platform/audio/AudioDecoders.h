#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

// The three ways a clip comes from content. Each fills the samples, rate and length of `clip`
// and returns true, or returns false with `error` saying what is wrong; none reads outside
// `bytes`, whatever the file claims.

// PCM WAV, 8 or 16 bits, mono or stereo, any rate.
bool DecodeWav(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error);
// Ogg Vorbis, any channel count (mixed down), at most ten minutes.
bool DecodeOgg(std::span<const uint8_t> bytes, AudioClip& clip, std::string& error);
// A synth description, rendered mono 16-bit 44.1 kHz; the same description gives the same samples.
//   {"volume": 0.8,            master gain, default 1
//    "length": 1.5,            seconds; default: where the last layer's release (and echo) ends; at most 32
//    "loop": true,             fold what sounds past `length` back onto the start, so the clip
//                              repeats without a seam (needs "length"); default false
//    "echo": {"delay": 0.3, "feedback": 0.3, "lowPass": 2000},
//                              optional: repeats `delay` seconds apart, each `feedback` (at most 0.7)
//                              times the one before, darkened by the optional low-pass (Hz)
//    "layers": [ {             one to 64 layers, summed
//      "wave": "sine",         sine, triangle, square, saw or noise
//      "frequency": 440,       Hz or a note name such as "A4", "F#3", "Bb5" (not used by noise)
//      "endFrequency": 660,    Hz or note reached at the end of `duration` (exponential sweep); optional
//      "volume": 0.5,          0..1, default 0.5
//      "start": 0.1,           seconds, default 0
//      "duration": 0.2,        seconds the note is held (attack, decay, sustain), then it releases
//      "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1},
//                              seconds, sustain a level 0..1; defaults 0.01, 0, 1, 0.05
//      "vibrato": {"rate": 5, "depth": 0.3},   Hz and semitones; optional
//      "lowPass": 2000,        Hz, a four-pole low-pass, to soften; optional
//      "lowPassEnd": 800,      Hz reached at the end of `duration` (filter sweep); optional
//      "highPass": 200,        Hz, a two-pole high-pass; optional
//      "seed": 7,              noise seed, default the layer's index + 1
//      "notes": [[0, "C5"], [0.5, "E5", 1.0], [1.5, 392, 0.25, 0.3]] } ] }
//                              optional, pitched waves only: the layer plays once per note, at the
//                              note's start (s) and pitch, for its own duration and volume when
//                              given; the layer then has no start, frequency or endFrequency.
//                              At most 1024 layers and notes in all.
// Unknown keys and values out of range are errors, so a typo never passes silently.
bool SynthesizeClip(const nlohmann::json& description, AudioClip& clip, std::string& error);

// The same in two steps: reading the description (quick: it sets the clip's rate and length and
// checks everything SynthesizeClip checks) and rendering its samples (the slow part), which gives
// exactly the samples SynthesizeClip gives.
struct SynthRecipe;
std::shared_ptr<const SynthRecipe> ReadSynthRecipe(const nlohmann::json& description, AudioClip& clip,
                                                   std::string& error);
void RenderSynthRecipe(const SynthRecipe& recipe, std::vector<int16_t>& samples);
