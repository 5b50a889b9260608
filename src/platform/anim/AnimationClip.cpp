/*
 * Turns clip JSON into tracks and events, samples the tracks at a given time, and keeps loaded
 * clips in a cache shared by the whole process. Load gives either a placeholder that knows only
 * its name or, through Parsed, the full clip; Parsed reads the file, hands the JSON to Parse and
 * puts the result in the cache. Sampling relies on what ReadTrack establishes: a track has at
 * least one key and its keys are sorted by time. Failures come back as an error text or nullptr,
 * with the log line written by the loading functions.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/ContentPaths.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/JsonFile.h"

namespace {
// Only successes are stored here, so a missing or malformed clip is tried and logged again on the
// next request.
std::map<std::string, std::shared_ptr<AnimationClip>>& Cache() {
  static ProcessValue<std::map<std::string, std::shared_ptr<AnimationClip>>> cache;
  return cache;
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept. In
// "people/mia/Sit" the last slash is at 10 and the result starts at 11: "Sit".
std::string StateNameOf(const std::string& clipName) { return clipName.substr(clipName.find_last_of('/') + 1); }

// LocalEuler has no name of its own: ReadTrack switches a "localRotation" track to it when the
// first key holds an array.
const std::map<std::string, AnimatedProperty>& PropertyNames() {
  static const std::map<std::string, AnimatedProperty> names{
      {"localPosition", AnimatedProperty::LocalPosition}, {"localRotation", AnimatedProperty::LocalRotationZ},
      {"localScale", AnimatedProperty::LocalScale},       {"sprite", AnimatedProperty::Sprite},
      {"active", AnimatedProperty::Active},               {"color", AnimatedProperty::Color}};
  return names;
}

bool ReadVector(const nlohmann::json& v, Vector3& out, Vector3 fill, std::string& error) {
  // Starting from the fill means a component that ReadFloats does not write keeps its default: 0
  // for a position's z, 1 for a scale's.
  float f[3] = {fill.x, fill.y, fill.z};
  if (!fieldcodec::ReadFloats(v, f, 3, 2, error)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

// Reads one key's value for the track's property; false with `error` set.
bool ReadValue(AnimationTrack& track, const nlohmann::json& v, AnimationKey& key, std::string& error) {
  switch (track.property) {
    case AnimatedProperty::LocalPosition:
      return ReadVector(v, key.vector, {0, 0, 0}, error);
    case AnimatedProperty::LocalScale:
      if (v.is_number()) {
        float s = v.get<float>();
        key.vector = {s, s, s};
        return true;
      }
      return ReadVector(v, key.vector, {1, 1, 1}, error);
    case AnimatedProperty::LocalRotationZ:
    case AnimatedProperty::LocalEuler:
      // The first key has already fixed the track's kind, so a later key of the other form falls
      // through to the error. Keys 10 and then [0, 0, 20] lose the whole track.
      if (track.property == AnimatedProperty::LocalRotationZ && v.is_number()) {
        key.vector = {0, 0, v.get<float>()};
        return true;
      }
      if (track.property == AnimatedProperty::LocalEuler && v.is_array()) return ReadVector(v, key.vector, {}, error);
      error = "every key of a rotation track gives a number (z) or every key gives [x, y, z]";
      return false;
    case AnimatedProperty::Sprite:
      // Null is a valid value: the key keeps an empty sprite, which clears the picture from that
      // time on.
      if (v.is_null()) return true;
      if (!v.is_string()) {
        error = "expected a sprite name";
        return false;
      }
      key.sprite = Sprite::Load(v.get<std::string>());  // a missing picture logs its own line
      return true;
    case AnimatedProperty::Active:
      if (!v.is_boolean()) {
        error = "expected true or false";
        return false;
      }
      key.active = v.get<bool>();
      return true;
    case AnimatedProperty::Color:
      return fieldcodec::ReadColor(v, key.color, error);
  }
  return false;
}

bool ReadTrack(const nlohmann::json& j, AnimationTrack& track, std::string& error) {
  if (!j.is_object()) {
    error = "not an object";
    return false;
  }
  // A value of the wrong type, such as a number for "path", makes this call throw; Parse catches
  // it and drops just this track.
  track.path = j.value("path", "");
  track.propertyName = j.value("property", "");
  auto it = PropertyNames().find(track.propertyName);
  if (it == PropertyNames().end()) {
    error = "unknown property '" + track.propertyName + "'";
    return false;
  }
  track.property = it->second;
  // The call returns a temporary, and binding it to a const reference keeps it alive to the end of
  // the function.
  const auto& keys = j.value("keys", nlohmann::json::array());
  if (!keys.is_array() || keys.empty()) {
    error = "no keys";
    return false;
  }
  // A rotation track given as [x, y, z] animates all three angles.
  if (track.property == AnimatedProperty::LocalRotationZ && keys[0].is_object() && keys[0].contains("value") &&
      keys[0]["value"].is_array())
    track.property = AnimatedProperty::LocalEuler;
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto& k = keys[i];
    AnimationKey key;
    // The order matters: indexing a const JSON object by a key it lacks is undefined, so each
    // contains test must come before the lookup.
    if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || k["time"].get<float>() < 0 ||
        !k.contains("value")) {
      error = "key " + std::to_string(i) + " needs a \"time\" of 0 or more and a \"value\"";
      return false;
    }
    key.time = k["time"].get<float>();
    if (!ReadValue(track, k["value"], key, error)) {
      error = "key " + std::to_string(i) + ": " + error;
      return false;
    }
    track.keys.push_back(std::move(key));
  }
  // Stable, so keys with equal times keep their file order and can make a jump. With X at 0, then
  // A and B both at 1, the track blends from X towards A before 1 and gives B from 1 on.
  std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return true;
}

// Each value's type is tested before it is read, which is why Parse can call this without a try
// block. With no argument given, the event keeps the empty alternative.
bool ReadEvent(const nlohmann::json& j, AnimationEvent& event, std::string& error) {
  if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || j["time"].get<float>() < 0 ||
      !j.contains("function") || !j["function"].is_string()) {
    error = "needs a \"time\" of 0 or more and a \"function\" name";
    return false;
  }
  event.time = j["time"].get<float>();
  event.functionName = j["function"].get<std::string>();
  int given = 0;
  if (j.contains("int")) {
    ++given;
    // A number written as 1.0 is not an integer to the JSON library and is refused here, while
    // "float" accepts both 1 and 1.0.
    if (!j["int"].is_number_integer()) {
      error = "\"int\" is not a whole number";
      return false;
    }
    event.argument = j["int"].get<int>();
  }
  if (j.contains("float")) {
    ++given;
    if (!j["float"].is_number()) {
      error = "\"float\" is not a number";
      return false;
    }
    event.argument = j["float"].get<float>();
  }
  if (j.contains("string")) {
    ++given;
    if (!j["string"].is_string()) {
      error = "\"string\" is not a string";
      return false;
    }
    event.argument = j["string"].get<std::string>();
  }
  if (given > 1) {
    error = "passes more than one argument";
    return false;
  }
  return true;
}

// Index of the first key strictly later than t, or keys.size() when there is none; the binary
// search needs sorted keys. For keys at 0, 0.5 and 1, t = 0.5 gives 2 and t = 1 gives 3.
size_t KeyAfter(const std::vector<AnimationKey>& keys, float t) {
  return static_cast<size_t>(
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; }) -
      keys.begin());
}

// The neighbouring keys around t and the blend between them.
struct Segment {
  const AnimationKey* a;
  const AnimationKey* b;
  float f;
};
// The pointers refer into `keys`, so a segment must not outlive a change to that vector. The keys
// must not be empty, since both ends use front or back.
Segment SegmentAt(const std::vector<AnimationKey>& keys, float t) {
  size_t i = KeyAfter(keys, t);
  if (i == 0) return {&keys.front(), &keys.front(), 0};
  if (i == keys.size()) return {&keys.back(), &keys.back(), 0};
  const AnimationKey& a = keys[i - 1];
  const AnimationKey& b = keys[i];
  // Here a.time <= t < b.time, so the divisor is above zero even when other keys share a time.
  // Keys at 0.5 and 1.5 with t = 1 give 0.5.
  return {&a, &b, (t - a.time) / (b.time - a.time)};
}
}  // namespace

// Angles are blended as plain numbers, without taking the shorter way round: halfway from 350 to
// 10 is 180, not 0.
Vector3 AnimationTrack::VectorAt(float t) const {
  Segment s = SegmentAt(keys, t);
  return Vector3::Lerp(s.a->vector, s.b->vector, s.f);
}

Color AnimationTrack::ColorAt(float t) const {
  Segment s = SegmentAt(keys, t);
  return Color::Lerp(s.a->color, s.b->color, s.f);
}

// With keys at 0 and 0.5, t = 0.49 still gives the first and t = 0.5 the second. The reference
// points into the track's own keys.
const AnimationKey& AnimationTrack::StepAt(float t) const {
  size_t i = KeyAfter(keys, t);
  return keys[i == 0 ? 0 : i - 1];
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const std::string& name, const nlohmann::json& json,
                                                    const std::string& source) {
  const std::string where = "Animation clip '" + name + "' (" + source + ")";
  // A wrong overall shape rejects the clip, unlike a bad track or event. Settling the types here
  // also lets the value calls below run without throwing.
  if (!json.is_object() || (json.contains("tracks") && !json["tracks"].is_array()) ||
      (json.contains("events") && !json["events"].is_array()) ||
      (json.contains("loop") && !json["loop"].is_boolean())) {
    Debug::Log(where + ": expected an object with \"tracks\" and \"events\" lists and a true/false \"loop\"");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->stateName = StateNameOf(name);
  clip->loop = json.value("loop", false);
  float last = 0;
  const auto& tracks = json.value("tracks", nlohmann::json::array());
  for (size_t i = 0; i < tracks.size(); ++i) {
    AnimationTrack track;
    std::string error;
    bool read = false;
    try {
      read = ReadTrack(tracks[i], track, error);
    } catch (const nlohmann::json::exception& e) {
      error = e.what();
    }
    if (!read) {
      Debug::Log(where + ": track " + std::to_string(i) + " dropped: " + error);
      continue;
    }
    // Keys are sorted, so the last one is the latest. This has to be read before the track is
    // moved away, and dropped tracks do not count towards the length.
    last = std::max(last, track.keys.back().time);
    clip->tracks.push_back(std::move(track));
  }
  const auto& events = json.value("events", nlohmann::json::array());
  for (size_t i = 0; i < events.size(); ++i) {
    AnimationEvent event;
    std::string error;
    if (!ReadEvent(events[i], event, error)) {
      Debug::Log(where + ": event " + std::to_string(i) + " dropped: " + error);
      continue;
    }
    last = std::max(last, event.time);
    clip->events.push_back(std::move(event));
  }
  clip->length = last;
  // A given length wins even when keys lie beyond it. With length 1 and keys at 0 and 2, the pose
  // gets halfway to the second key and then holds or wraps.
  if (json.contains("length")) {
    if (!json["length"].is_number() || json["length"].get<float>() < 0) {
      Debug::Log(where + ": \"length\" is not a number of 0 or more");
      return nullptr;
    }
    clip->length = json["length"].get<float>();
  }
  // An event past the end would never be reached by a looping clip, and only after the end by
  // one that holds its last pose.
  auto past = std::remove_if(clip->events.begin(), clip->events.end(),
                             [&](const AnimationEvent& e) { return e.time > clip->length; });
  for (auto it = past; it != clip->events.end(); ++it)
    Debug::Log(where + ": event '" + it->functionName + "' dropped: its time is past the clip's length");
  clip->events.erase(past, clip->events.end());
  // Events with equal times keep their file order, which is the order the animator fires them in.
  std::stable_sort(clip->events.begin(), clip->events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& name) {
  // This may be a placeholder from an earlier call, so callers must look at `parsed` before using
  // the tracks.
  if (auto it = Cache().find(name); it != Cache().end()) return it->second;
  if (!parseOnPlay) return Parsed(name);
  const std::string path = ContentPath("anim/" + name + ".json");
  std::error_code error;
  // The error_code form makes a file system failure count as "not a file" instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) {
    Debug::Log("Animation clip '" + name + "': " + path + " cannot be opened");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->stateName = StateNameOf(name);
  clip->parsed = false;
  Cache()[name] = clip;
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Parsed(const std::string& name) {
  // Without the `parsed` test a placeholder left by Load would be returned as if it were a whole
  // clip with no tracks.
  if (auto it = Cache().find(name); it != Cache().end() && it->second->parsed) return it->second;
  const std::string path = ContentPath("anim/" + name + ".json");
  std::string text, error;
  if (!JsonFile::ReadText(path, text, error)) {
    Debug::Log("Animation clip '" + name + "': " + path + " " + error);
    return nullptr;
  }
  nlohmann::json json;
  if (!JsonFile::Parse(text, json, error)) {
    Debug::Log("Animation clip '" + name + "' (" + path + "): not valid JSON, " + error);
    return nullptr;
  }
  auto clip = Parse(name, json, path);
  // The entry is replaced, not filled in. Anyone still holding the placeholder keeps an empty clip
  // until they ask Parsed themselves, as Animator::Play does.
  if (clip) Cache()[name] = clip;
  return clip;
}
