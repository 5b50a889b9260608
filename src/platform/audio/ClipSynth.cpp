#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/audio/AudioDecoders.h"

namespace {
using nlohmann::json;

constexpr int kRate = 44100;
constexpr double kMaxSeconds = 32;  // long enough for a piece of background music to loop
constexpr size_t kMaxLayers = 64;
constexpr size_t kMaxVoices = 1024;  // layers and notes together: bounds the rendering time
constexpr const char* kEndsTooLate = "ends after 32 seconds";
constexpr double kTwoPi = 2 * std::numbers::pi;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Layer {
  Wave wave = Wave::Sine;
  double frequency = 0, endFrequency = 0;
  double volume = 0.5, start = 0, duration = 0;
  double attack = 0.01, decay = 0, sustain = 1, release = 0.05;
  double vibratoRate = 0, vibratoDepth = 0;
  double lowPass = 0, lowPassEnd = 0, highPass = 0;  // 0: no filter
  uint32_t seed = 1;
  double End() const { return start + duration + release; }
};

// "A4", "F#3", "Bb5": a letter, an optional sharp or flat and an octave; A4 is 440 Hz.
bool NoteFrequency(const std::string& name, double& hz) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
  int semitone = kSemitone[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return false;
  const int midi = 12 * (name[at] - '0' + 1) + semitone;
  hz = 440 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// Reads the members of one JSON object, refusing unknown keys and out-of-range numbers.
class JsonMembers {
 public:
  JsonMembers(const json& object, std::string path, std::string& error) : object_(object), path_(std::move(path)), error_(error) {}

  bool Check(std::initializer_list<const char*> known) {
    if (!object_.is_object()) return Fail(path_.empty() ? "description" : path_, "expected an object");
    for (auto& [key, value] : object_.items())
      if (std::none_of(known.begin(), known.end(), [&key](const char* name) { return key == name; }))
        return Fail(Path(key), "unknown key");
    return true;
  }
  bool Has(const char* key) const { return object_.contains(key); }
  // Leaves `out` as it is when the key is absent and not `required`.
  bool Number(const char* key, double& out, double lo, double hi, bool required = false) {
    if (!Has(key)) return required ? Fail(Path(key), "missing") : true;
    const json& v = object_.at(key);
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi)
      return Fail(Path(key), "expected a number from " + Format(lo) + " to " + Format(hi));
    out = v.get<double>();
    return true;
  }
  // A frequency in Hz or a note name such as "A4", "F#3" or "Bb5" (equal temperament, A4 = 440 Hz).
  bool Pitch(const char* key, double& out, bool required = false) {
    if (!Has(key)) return required ? Fail(Path(key), "missing") : true;
    return ReadPitch(object_.at(key), out) || Fail(Path(key), kPitchError);
  }
  static constexpr const char* kPitchError = "expected a number from 20 to 20000 or a note such as A4";
  static bool ReadPitch(const json& v, double& out) {
    double hz = 0;
    if (v.is_number())
      hz = v.get<double>();
    else if (!v.is_string() || !NoteFrequency(v.get<std::string>(), hz))
      return false;
    if (hz < 20 || hz > 20000) return false;
    out = hz;
    return true;
  }
  std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  bool Fail(const std::string& where, const std::string& what) {
    error_ = where + ": " + what;
    return false;
  }

 private:
  static std::string Format(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }
  const json& object_;
  std::string path_;
  std::string& error_;
};

// Each note plays the layer at its own start, pitch and, when given, duration and volume:
// [start, pitch], [start, pitch, duration] or [start, pitch, duration, volume].
bool ReadNotes(const json& notes, const std::string& path, const Layer& layer, std::vector<Layer>& voices,
               std::string& error) {
  if (!notes.is_array() || notes.empty()) {
    error = path + ": expected a list of notes";
    return false;
  }
  for (size_t i = 0; i < notes.size(); ++i) {
    const json& n = notes[i];
    const std::string where = path + "[" + std::to_string(i) + "]";
    Layer note = layer;
    auto number = [&](size_t at, double& out, double lo, double hi) {
      if (n.size() <= at) return true;
      if (!n[at].is_number() || n[at].get<double>() < lo || n[at].get<double>() > hi) return false;
      out = n[at].get<double>();
      return true;
    };
    if (!n.is_array() || n.size() < 2 || n.size() > 4 || !number(0, note.start, 0, kMaxSeconds) ||
        !number(2, note.duration, 0.001, kMaxSeconds) || !number(3, note.volume, 0, 1)) {
      error = where + ": expected [start, pitch], [start, pitch, duration] or [start, pitch, duration, volume]";
      return false;
    }
    if (!JsonMembers::ReadPitch(n[1], note.frequency)) {
      error = where + ": pitch " + JsonMembers::kPitchError;
      return false;
    }
    note.endFrequency = note.frequency;
    if (note.End() > kMaxSeconds) {
      error = where + ": the note " + kEndsTooLate;
      return false;
    }
    voices.push_back(note);
  }
  return true;
}

// Appends the layer, or one voice per note of it, to `voices`.
bool ReadLayer(const json& j, size_t index, std::vector<Layer>& voices, std::string& error) {
  JsonMembers f(j, "layers[" + std::to_string(index) + "]", error);
  if (!f.Check({"wave", "frequency", "endFrequency", "volume", "start", "duration", "envelope", "vibrato", "lowPass",
                "lowPassEnd", "highPass", "seed", "notes"}))
    return false;
  static const std::pair<const char*, Wave> waves[] = {
      {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
  const auto* found = std::find_if(std::begin(waves), std::end(waves),
                                   [&](auto& w) { return j.contains("wave") && j["wave"] == w.first; });
  if (found == std::end(waves)) return f.Fail(f.Path("wave"), "expected sine, triangle, square, saw or noise");
  Layer layer;
  layer.wave = found->second;
  const bool hasNotes = f.Has("notes");
  if (hasNotes && layer.wave == Wave::Noise) return f.Fail(f.Path("notes"), "noise has no pitch to play notes with");
  for (const char* key : {"frequency", "endFrequency", "start"})
    if (hasNotes && f.Has(key)) return f.Fail(f.Path(key), "comes from each note");
  layer.seed = static_cast<uint32_t>(index + 1);
  double seed = layer.seed;
  if (!f.Pitch("frequency", layer.frequency, layer.wave != Wave::Noise && !hasNotes) ||
      !f.Number("volume", layer.volume, 0, 1) || !f.Number("start", layer.start, 0, kMaxSeconds) ||
      !f.Number("duration", layer.duration, 0.001, kMaxSeconds, true) ||
      !f.Number("lowPass", layer.lowPass, 20, 20000) || !f.Number("highPass", layer.highPass, 20, 20000) ||
      !f.Number("seed", seed, 1, 4294967295.0))
    return false;
  layer.seed = static_cast<uint32_t>(seed);
  layer.endFrequency = layer.frequency;
  if (!f.Pitch("endFrequency", layer.endFrequency)) return false;
  layer.lowPassEnd = layer.lowPass;
  if (f.Has("lowPassEnd") && !f.Has("lowPass")) return f.Fail(f.Path("lowPassEnd"), "needs lowPass");
  if (!f.Number("lowPassEnd", layer.lowPassEnd, 20, 20000)) return false;
  if (f.Has("envelope")) {
    JsonMembers e(j["envelope"], f.Path("envelope"), error);
    if (!e.Check({"attack", "decay", "sustain", "release"}) || !e.Number("attack", layer.attack, 0, kMaxSeconds) ||
        !e.Number("decay", layer.decay, 0, kMaxSeconds) || !e.Number("sustain", layer.sustain, 0, 1) ||
        !e.Number("release", layer.release, 0, kMaxSeconds))
      return false;
  }
  if (f.Has("vibrato")) {
    JsonMembers v(j["vibrato"], f.Path("vibrato"), error);
    if (!v.Check({"rate", "depth"}) || !v.Number("rate", layer.vibratoRate, 0, 50, true) ||
        !v.Number("depth", layer.vibratoDepth, 0, 12, true))
      return false;
  }
  if (hasNotes) return ReadNotes(j["notes"], f.Path("notes"), layer, voices, error);
  if (layer.End() > kMaxSeconds) return f.Fail(f.Path("duration"), std::string("the layer ") + kEndsTooLate);
  voices.push_back(layer);
  return true;
}

// Level of the envelope `t` seconds into the layer: attack, decay and sustain while held, then
// the release from wherever the held part left off. Decay and release ease out, as struck and
// plucked things do.
double Envelope(const Layer& l, double t) {
  auto held = [&l](double s) {
    if (s < l.attack) return s / l.attack;
    if (s < l.attack + l.decay) {
      const double x = 1 - (s - l.attack) / l.decay;
      return l.sustain + (1 - l.sustain) * x * x;
    }
    return l.sustain;
  };
  if (t <= l.duration) return held(t);
  if (l.release <= 0) return 0;
  const double x = std::max(0.0, 1 - (t - l.duration) / l.release);
  return held(l.duration) * x * x;
}

// Softens the jump of a square or saw wave so it does not alias into a hiss.
double PolyBlep(double phase, double step) {
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1;
  }
  if (phase > 1 - step) {
    const double x = (phase - 1) / step;
    return x * x + x + x + 1;
  }
  return 0;
}

// A two-pole filter (Q 0.707) in transposed direct form II.
class Biquad {
 public:
  void Set(double cutoff, bool highPass) {
    const double w = kTwoPi * std::min(cutoff, 0.45 * kRate) / kRate;
    const double c = std::cos(w), alpha = std::sin(w) / std::numbers::sqrt2;
    const double a0 = 1 + alpha;
    const double edge = highPass ? (1 + c) / 2 : (1 - c) / 2;
    b0_ = edge / a0;
    b1_ = (highPass ? -2 * edge : 2 * edge) / a0;
    b2_ = edge / a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
  }
  double Process(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

struct Echo {
  double delay = 0, feedback = 0, lowPass = 0;
  // Seconds until the repeats have faded below a thousandth of the sound.
  double Tail() const { return feedback > 0 ? delay * std::ceil(std::log(0.001) / std::log(feedback)) : 0; }
};

bool ReadEcho(const json& j, Echo& echo, std::string& error) {
  JsonMembers e(j, "echo", error);
  return e.Check({"delay", "feedback", "lowPass"}) && e.Number("delay", echo.delay, 0.01, 1, true) &&
         e.Number("feedback", echo.feedback, 0, 0.7, true) && e.Number("lowPass", echo.lowPass, 20, 20000);
}

// Each repeat comes `delay` after the one before, `feedback` times as loud and, with a low-pass,
// a little darker, as in a room.
void AddEcho(const Echo& e, std::vector<double>& mix) {
  const auto delay = static_cast<size_t>(std::lround(e.delay * kRate));
  Biquad damping;
  if (e.lowPass > 0) damping.Set(e.lowPass, false);
  for (size_t i = delay; i < mix.size(); ++i) mix[i] += e.feedback * damping.Process(mix[i - delay]);
}

void Render(const Layer& l, std::vector<double>& out) {
  const size_t first = static_cast<size_t>(std::lround(l.start * kRate));
  const size_t count = static_cast<size_t>(std::ceil((l.duration + l.release) * kRate));
  // A sweep is worked out per sample, a steady pitch or filter once: music has thousands of notes.
  const bool pitchSweeps = l.endFrequency != l.frequency, filterSweeps = l.lowPassEnd != l.lowPass;
  Biquad lowPass[2], highPass;
  if (l.highPass > 0) highPass.Set(l.highPass, true);
  if (l.lowPass > 0)
    for (Biquad& stage : lowPass) stage.Set(l.lowPass, false);
  uint32_t noise = l.seed;
  double phase = 0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double progress = std::min(t / l.duration, 1.0);
    double s = 0;
    if (l.wave == Wave::Noise) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      s = noise / 2147483648.0 - 1;
    } else {
      double f = pitchSweeps ? l.frequency * std::pow(l.endFrequency / l.frequency, progress) : l.frequency;
      if (l.vibratoDepth > 0) f *= std::pow(2.0, l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t) / 12);
      const double step = f / kRate;
      switch (l.wave) {
        case Wave::Sine: s = std::sin(kTwoPi * phase); break;
        case Wave::Triangle: s = 1 - 4 * std::abs(phase - 0.5); break;
        case Wave::Square: s = (phase < 0.5 ? 1 : -1) + PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 0.5, 1), step); break;
        case Wave::Saw: s = 2 * phase - 1 - PolyBlep(phase, step); break;
        case Wave::Noise: break;
      }
      phase += step;
      phase -= std::floor(phase);
    }
    if (l.lowPass > 0) {
      if (filterSweeps && i % 16 == 0)
        for (Biquad& stage : lowPass) stage.Set(l.lowPass * std::pow(l.lowPassEnd / l.lowPass, progress), false);
      for (Biquad& stage : lowPass) s = stage.Process(s);
    }
    if (l.highPass > 0) s = highPass.Process(s);
    out[first + i] += s * Envelope(l, t) * l.volume;
  }
}
}  // namespace

struct SynthRecipe {
  std::vector<Layer> voices;
  Echo echo;
  double volume = 1;
  bool loop = false;
  size_t clipSamples = 0;
  size_t mixSamples = 0;  // the clip and what sounds past it (folded back onto a loop's start)
};

namespace {
bool ReadRecipe(const json& description, SynthRecipe& recipe, std::string& error) {
  JsonMembers top(description, "", error);
  double length = 0;
  if (!top.Check({"volume", "length", "loop", "echo", "layers"}) || !top.Number("volume", recipe.volume, 0, 1) ||
      !top.Number("length", length, 0.01, kMaxSeconds))
    return false;
  recipe.loop = description.value("loop", false);
  if (top.Has("loop") && !description["loop"].is_boolean()) return top.Fail("loop", "expected true or false");
  if (recipe.loop && !top.Has("length")) return top.Fail("loop", "a loop needs a length");
  if (top.Has("echo") && !ReadEcho(description["echo"], recipe.echo, error)) return false;
  const json* layersJson = top.Has("layers") ? &description["layers"] : nullptr;
  if (!layersJson || !layersJson->is_array() || layersJson->empty() || layersJson->size() > kMaxLayers)
    return top.Fail("layers", "expected a list of 1 to 64 layers");

  for (size_t i = 0; i < layersJson->size(); ++i)
    if (!ReadLayer((*layersJson)[i], i, recipe.voices, error)) return false;
  if (recipe.voices.size() > kMaxVoices) return top.Fail("layers", "more than 1024 layers and notes in all");
  double end = 0;
  for (const Layer& voice : recipe.voices) end = std::max(end, voice.End());
  end += recipe.echo.Tail();
  recipe.clipSamples = static_cast<size_t>(std::lround((length > 0 ? length : end) * kRate));
  recipe.mixSamples = std::max(recipe.clipSamples, static_cast<size_t>(std::ceil(end * kRate)));
  return true;
}
}  // namespace

std::shared_ptr<const SynthRecipe> ReadSynthRecipe(const json& description, AudioClip& clip, std::string& error) {
  auto recipe = std::make_shared<SynthRecipe>();
  if (!ReadRecipe(description, *recipe, error)) return nullptr;
  clip.sampleRate = kRate;
  clip.length = static_cast<float>(recipe->clipSamples) / kRate;
  return recipe;
}

void RenderSynthRecipe(const SynthRecipe& recipe, std::vector<int16_t>& samples) {
  const size_t clipSamples = recipe.clipSamples;
  std::vector<double> mix(recipe.mixSamples, 0.0);
  for (const Layer& voice : recipe.voices) Render(voice, mix);
  if (recipe.echo.feedback > 0) AddEcho(recipe.echo, mix);

  if (recipe.loop) {
    // What sounds past the end is heard again at the start: the tail of the loop crossfades
    // with its head, so the seam is inaudible.
    for (size_t i = clipSamples; i < mix.size(); ++i) mix[i % clipSamples] += mix[i];
  } else {
    // A clip cut short by its length ends with a 5 ms fade instead of a click.
    const size_t fade = std::min<size_t>(clipSamples, kRate / 200);
    for (size_t i = 0; i < fade; ++i) mix[clipSamples - 1 - i] *= static_cast<double>(i) / fade;
  }
  samples.resize(clipSamples);
  for (size_t i = 0; i < clipSamples; ++i)
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * recipe.volume, -1.0, 1.0) * 32767));
}

bool SynthesizeClip(const json& description, AudioClip& clip, std::string& error) {
  auto recipe = ReadSynthRecipe(description, clip, error);
  if (!recipe) return false;
  RenderSynthRecipe(*recipe, clip.samples);
  clip.UpdateLength();
  return true;
}
