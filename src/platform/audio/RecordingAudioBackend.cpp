/*
 * Keeps a table of sounding voices beside the log, with no audio device to say when one ends. Each
 * call first drops the voices whose end time has passed, so stopping or changing a finished voice
 * logs nothing.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <limits>

#include "platform/core/Time.h"

void RecordingAudioBackend::Forget() {
  std::erase_if(voices_, [](const auto& v) { return Time::unscaledTime >= v.second.end; });
}

void RecordingAudioBackend::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                  const std::string& source) {
  Forget();
  AudioLog::Entry entry{AudioLog::Kind::Start, voice, clip ? clip->name : "", source, volume, loop, Time::unscaledTime};
  const double length = clip ? clip->length : 0;
  // Looping voices get an infinite end, so Forget keeps them until Stop. Without a clip the voice
  // ends at once. Reusing a sounding id replaces its record without logging a stop.
  voices_[voice] = {entry, loop ? std::numeric_limits<double>::infinity() : Time::unscaledTime + length};
  AudioLog::Add(entry);
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  Forget();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  AudioLog::Entry entry = it->second.started;
  voices_.erase(it);
  entry.kind = AudioLog::Kind::Stop;
  entry.time = Time::unscaledTime;
  AudioLog::Add(entry);
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
  Forget();
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Kept in the record too, so a later Stop entry carries the latest volume.
  it->second.started.volume = volume;
  AudioLog::Entry entry = it->second.started;
  entry.kind = AudioLog::Kind::Volume;
  entry.time = Time::unscaledTime;
  AudioLog::Add(entry);
}
