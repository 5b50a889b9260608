/*
 * Turns a clip name into a shared, cached AudioClip. Load checks the cache, then the name, then
 * tries the extensions in order and hands the first file found to Decode, which picks the reader
 * by extension. WAV and OGG come back with samples; a JSON description comes back as a recipe,
 * which Load attaches as a rendering to be done later. Only successes enter the cache, so a name
 * that failed is looked up and logged again on the next call.
 */
#include "platform/audio/AudioClip.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/audio/AudioDecoders.h"
#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/ContentPaths.h"

namespace {
constexpr std::uintmax_t kMaxFileBytes = 64 << 20;

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static ProcessValue<std::map<std::string, std::shared_ptr<AudioClip>>> cache;
  return cache;
}

// Names come from scene files; only plain names below content/audio are looked up.
bool SafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '_' && c != '-' && c != '.' && c != '/')
      return false;
  // Walks the parts between slashes: "sfx/tap" gives "sfx" and "tap", while "a//b" gives an empty
  // part and "../tap" gives "..", both refused. The last part ends at name.size(), which puts `at`
  // one past it and ends the loop.
  for (size_t at = 0; at <= name.size();) {
    size_t slash = std::min(name.find('/', at), name.size());
    std::string part = name.substr(at, slash - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = slash + 1;
  }
  return true;
}

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // Checked before the resize, so an oversized file costs no memory.
  if (size > kMaxFileBytes) {
    error = "larger than 64 MiB";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.resize(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = "cannot be read";
    return false;
  }
  return true;
}

// Decodes a file, or reads a synth description into `recipe`, leaving the rendering for later.
bool Decode(const std::filesystem::path& path, AudioClip& clip, std::shared_ptr<const SynthRecipe>& recipe,
            std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, bytes, error)) return false;
  const std::string extension = path.extension().string();
  if (extension == ".wav") return DecodeWav(bytes, clip, error);
  if (extension == ".ogg") return DecodeOgg(bytes, clip, error);
  // The last argument turns exceptions off; a parse failure gives a discarded value instead.
  const auto description = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (description.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  recipe = ReadSynthRecipe(description, clip, error);
  return recipe != nullptr;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  if (auto it = Cache().find(name); it != Cache().end()) return it->second;
  if (!SafeName(name)) {
    Debug::Log("AudioClip '" + name + "': not a valid clip name");
    return nullptr;
  }
  for (const char* extension : {".wav", ".ogg", ".json"}) {
    const std::filesystem::path path = ContentPath("audio/" + name + extension);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    std::string error;
    std::shared_ptr<const SynthRecipe> recipe;
    // A file that exists but fails to decode ends the search: a bad .wav is not passed over for an
    // .ogg of the same name.
    if (!Decode(path, *clip, recipe, error)) {
      Debug::Log("AudioClip '" + name + "': " + path.string() + ": " + error);
      return nullptr;
    }
    if (recipe) {
      // This count serves the worker's shortest-first order: 1.5 s at 44100 Hz gives 66150.
      const auto count = static_cast<size_t>(std::lround(clip->length * clip->sampleRate));
      clip->rendering_ = RenderingOf(std::move(recipe), count);
      if (renderOnLoad) clip->RenderAhead();
    }
    Cache()[name] = clip;
    return clip;
  }
  Debug::Log("AudioClip '" + name + "': no audio/" + name + ".wav, .ogg or .json in " + ContentRoot());
  return nullptr;
}
