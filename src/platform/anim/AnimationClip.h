#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/anim/AnimationEvents.h"
#include "platform/core/Math.h"
#include "platform/core/ProcessValue.h"
#include "platform/render/Sprite.h"

enum class AnimatedProperty {
  LocalPosition,   // Vector3, linear
  LocalRotationZ,  // the z Euler angle alone, linear; x and y stay as they are
  LocalEuler,      // all three Euler angles, linear per angle
  LocalScale,      // Vector3, linear
  Sprite,          // the sprite of the object's SpriteRenderer (else SkinnedSpriteMesh), step
  Active,          // the object's active flag, step
  Color,           // the colour of the object's SpriteRenderer (else SkinnedSpriteMesh), linear
};

struct AnimationKey {
  float time = 0;
  Vector3 vector;  // positions, scales, angles (z alone in .z)
  ::Color color;
  bool active = true;
  std::shared_ptr<::Sprite> sprite;
};

// The keys of one property of one object, the object named by its path below the animator's
// object ("" for the object itself, "Arm/Hand" for a grandchild).
struct AnimationTrack {
  std::string path;
  std::string propertyName;
  AnimatedProperty property;
  std::vector<AnimationKey> keys;  // ordered by time, at least one
  // Linear between the neighbouring keys, held before the first and after the last.
  Vector3 VectorAt(float t) const;
  ::Color ColorAt(float t) const;
  // The last key at or before t (the first key before it).
  const AnimationKey& StepAt(float t) const;
};

// A call of a named component operation when playback passes `time`.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  AnimationArgument argument;
};

// Keyframed tracks and events from content (content/anim/NAME.json):
//   {"length": 1.0, "loop": true,
//    "tracks": [{"path": "Arm/Hand", "property": "localRotation", "keys": [{"time": 0, "value": 10}, ...]}],
//    "events": [{"time": 0.5, "function": "ChangeLeftHandSorting", "int": 1}]}
// Properties: localPosition [x, y(, z)], localRotation (a number: z alone; [x, y, z]: all),
// localScale (number or [x, y(, z)]), sprite (a sprite name), active (bool), color.
// An event passes at most one of "int", "float", "string". "length" defaults to the last key
// or event time.
class AnimationClip {
 public:
  std::string name;       // what it is loaded by: "people/mia/Sit" for content/anim/people/mia/Sit.json
  std::string stateName;  // the animator state it plays as: its name without folders ("Sit"), so
                          // each character's own sitting clip answers an area's clipToPlay "Sit"
  float length = 0;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // ordered by time
  // False for a clip known by its name alone (see parseOnPlay): its length, tracks and events
  // are still to be read.
  bool parsed = true;

  // Loads (once) and caches a clip by name; nullptr with one log line when missing or malformed.
  // A track or event that cannot be used is dropped with one log line; the rest still loads.
  static std::shared_ptr<AnimationClip> Load(const std::string& name);
  // While on, Load checks only that the clip's file is there and gives the clip by its name alone;
  // the animator that first plays it reads it whole (Parsed). Runs that play turn it on, so a
  // scene reads only the clips it plays; the content check and tests read every clip at load.
  static inline ProcessValue<bool> parseOnPlay{false};
  // The clip read whole, once: the cached one when it has been, else from its file (nullptr with
  // one log line when it is malformed).
  static std::shared_ptr<AnimationClip> Parsed(const std::string& name);
  // The same from JSON already read; `source` names it in log lines.
  static std::shared_ptr<AnimationClip> Parse(const std::string& name, const nlohmann::json& json,
                                              const std::string& source);
};
