/*
 * Keeps the process's current backend in one service slot, with RecordingAudioBackend as the type
 * it falls back to.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/ServiceSlot.h"

namespace {
ServiceSlot<AudioBackend, RecordingAudioBackend> service;
}  // namespace

AudioBackend& AudioBackend::Current() { return service.Current(); }

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) { service.Set(std::move(backend)); }
