/*
 * Keeps the recorded calls in one process-wide list that Add appends to and the other methods read
 * or empty.
 */
#include "platform/audio/AudioLog.h"

#include "platform/core/ProcessValue.h"

namespace {
std::vector<AudioLog::Entry>& Log() {
  static ProcessValue<std::vector<AudioLog::Entry>> entries;
  return entries;
}
}  // namespace

const std::vector<AudioLog::Entry>& AudioLog::Entries() { return Log(); }

void AudioLog::Clear() { Log().clear(); }

// Returns copies, so the result outlasts a Clear, unlike the reference from Entries.
std::vector<AudioLog::Entry> AudioLog::Of(const std::string& clip, Kind kind) {
  std::vector<Entry> out;
  for (const Entry& e : Log())
    if (e.clip == clip && e.kind == kind) out.push_back(e);
  return out;
}

void AudioLog::Add(Entry entry) { Log().push_back(std::move(entry)); }
