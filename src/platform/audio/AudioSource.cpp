/*
 * Tracks the voices one source has started and passes its play, stop and volume changes to the
 * current backend. Nothing here asks the backend whether a sound has ended: each Voice carries its
 * expected end time, and Sounding compares that with the unscaled clock. Play owns the single
 * clipVoice_, PlayOneShot adds to oneShots_, and both start through StartVoice. Update prunes
 * ended one-shots and forwards a changed volume.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/Time.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(AudioSource);

void AudioSource::Fields(FieldList<AudioSource>& f) {
  f.Add("clip", &AudioSource::clip)
      .Add("loop", &AudioSource::loop)
      .Add("volume", &AudioSource::volume)
      .Add("playOnAwake", &AudioSource::playOnAwake);
}

namespace {
// Shared by all sources and incremented before use, so ids begin at 1 and 0 can mean no voice.
ProcessValue<VoiceId> lastVoice{0};
}  // namespace

bool AudioSource::Sounding(const Voice& voice) const { return voice.id != 0 && Time::unscaledTime < voice.end; }

float AudioSource::VolumeOf(const Voice& voice) const {
  // Clamping volume first keeps a too-high setting from cancelling the scale: volume 1.5 with
  // scale 0.5 gives 0.5, not 0.75.
  return std::clamp(std::clamp(volume, 0.0f, 1.0f) * voice.volumeScale, 0.0f, 1.0f);
}

bool AudioSource::CanPlay(const char* operation) {
  if (isActiveAndEnabled()) return true;
  Debug::Log("AudioSource on " + gameObject()->path() + ": " + operation + " ignored, the source is disabled");
  return false;
}

AudioSource::Voice AudioSource::StartVoice(const std::shared_ptr<AudioClip>& sound, float volumeScale, bool looping) {
  Voice voice{++lastVoice, looping ? std::numeric_limits<double>::infinity() : Time::unscaledTime + sound->length,
              std::max(volumeScale, 0.0f)};
  // Brings older voices up to date first, so sentVolume_ holds for them and for the new one alike.
  SyncVolume();
  AudioBackend::Current().Start(voice.id, sound, VolumeOf(voice), looping, gameObject()->path());
  return voice;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (Sounding(clipVoice_)) AudioBackend::Current().Stop(clipVoice_.id);
  // Cleared before StartVoice, whose SyncVolume would otherwise still count the stopped voice as
  // sounding.
  clipVoice_ = {};
  if (clip) clipVoice_ = StartVoice(clip, 1, loop);
}

void AudioSource::Stop() {
  if (Sounding(clipVoice_)) AudioBackend::Current().Stop(clipVoice_.id);
  clipVoice_ = {};
  for (const Voice& v : oneShots_)
    if (Sounding(v)) AudioBackend::Current().Stop(v.id);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !CanPlay("PlayOneShot")) return;
  std::erase_if(oneShots_, [this](const Voice& v) { return !Sounding(v); });
  oneShots_.push_back(StartVoice(oneShot, volumeScale, false));
}

bool AudioSource::isPlaying() const { return Sounding(clipVoice_); }

void AudioSource::OnEnable() {
  if (enabledBefore_) return;
  // Used up even when nothing plays, so a clip assigned later does not start on a re-enable.
  enabledBefore_ = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  std::erase_if(oneShots_, [this](const Voice& v) { return !Sounding(v); });
  SyncVolume();
}

void AudioSource::SyncVolume() {
  if (volume == sentVolume_) return;
  sentVolume_ = volume;
  if (Sounding(clipVoice_)) AudioBackend::Current().SetVolume(clipVoice_.id, VolumeOf(clipVoice_));
  for (const Voice& v : oneShots_)
    if (Sounding(v)) AudioBackend::Current().SetVolume(v.id, VolumeOf(v));
}
