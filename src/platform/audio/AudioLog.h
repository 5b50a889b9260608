#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

// What the recording backend was asked to play, in call order, for tests and the headless game.
class AudioLog {
 public:
  enum class Kind { Start, Stop, Volume };
  struct Entry {
    Kind kind = Kind::Start;
    VoiceId voice = 0;
    std::string clip;    // the clip's name
    std::string source;  // path of the object whose source played it
    float volume = 0;    // at the start, or the new volume
    bool loop = false;
    double time = 0;     // Time::unscaledTime of the call
  };
  static const std::vector<Entry>& Entries();
  static void Clear();
  // Entries of one kind (Start by default) for one clip, in order.
  static std::vector<Entry> Of(const std::string& clip, Kind kind = Kind::Start);
  static void Add(Entry entry);
};
