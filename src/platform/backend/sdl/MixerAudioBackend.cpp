/*
 * Plays voices on SDL_mixer channels, one channel to a voice, through an audio device opened by
 * the factory method. Starting a voice fetches its clip converted to the device's format, picks an
 * idle channel and records the voice's id there; stopping, volume changes and queries find the
 * channel again through that record. Converted clips are kept for reuse and dropped when another
 * new clip needs converting and they have neither another owner nor a playing channel.
 */
#include "platform/backend/sdl/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Debug.h"

namespace {
constexpr int kMaxChannels = 256;
// A sound cut off in the middle of its wave clicks (the music as a scene changes, above all);
// a few milliseconds of fading out are not heard as a fade.
constexpr int kStopFadeMs = 25;

// Rounds to the nearest mixer step of 0 to 128: 0.7 gives 89.6, plus 0.5 is 90.1, cut to 90.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int channels) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::Log(std::string("No audio device, the game runs silent: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Debug::Log(std::string("No audio device, the game runs silent: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, deviceChannels = 0;
  Uint16 format = 0;
  // Clips are converted to what the mixer reports here, which may differ from what was asked for.
  Mix_QuerySpec(&frequency, &format, &deviceChannels);
  channels = std::clamp(channels, 1, kMaxChannels);
  Mix_AllocateChannels(channels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, deviceChannels, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, uint16_t format, int channels, int mixerChannels)
    : frequency_(frequency), format_(format), deviceChannels_(channels), channelVoice_(mixerChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Playback stops before the chunks are freed, and the chunks go before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [clip, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                              const std::string& source) {
  if (!clip || clip->samples.empty()) return;
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return;
  int channel = FreeChannel();
  if (channel < 0) {
    Debug::Log("No free sound channel: '" + clip->name + "' of " + source + " is not played");
    return;
  }
  // The volume is set before the start, so the first samples already play at it.
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Debug::Log("Sound '" + clip->name + "' of " + source + " could not be played: " + Mix_GetError());
    return;
  }
  // This overwrites the id of a voice that ended by itself, which stays recorded until its channel
  // is reused.
  channelVoice_[static_cast<size_t>(channel)] = voice;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_FadeOutChannel(channel, kStopFadeMs);
  // The voice counts as stopped at once, yet the channel stays busy for FreeChannel until the fade
  // has run out.
  channelVoice_[static_cast<size_t>(channel)] = 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  int channel = ChannelOf(voice);
  if (channel >= 0 && Mix_Playing(channel)) Mix_Volume(channel, MixVolume(volume));
}

bool MixerAudioBackend::IsSounding(VoiceId voice) const {
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel);
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  // Zero marks a channel without a voice, so searching for it would match an idle one.
  if (voice == 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

int MixerAudioBackend::FreeChannel() {
  int count = channelCount();
  for (int channel = 0; channel < count; ++channel)
    if (!Mix_Playing(channel)) return channel;
  if (count >= kMaxChannels) return -1;
  // With every channel busy the pool doubles up to the limit: 16 become 32 and channel 16, the
  // first new one, is returned; 200 become 256.
  int grown = std::min(count * 2, kMaxChannels);
  Mix_AllocateChannels(grown);
  channelVoice_.resize(static_cast<size_t>(grown), 0);
  return count;
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  DropUnusedChunks();
  // A clip that cannot be converted is remembered too, so its failure is logged once.
  Converted& converted = chunks_[clip.get()];
  converted.clip = clip;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format_, static_cast<Uint8>(deviceChannels_),
                        frequency_) < 0) {
    Debug::Log("Sound '" + clip->name + "' could not be converted for the device: " + SDL_GetError());
    return nullptr;
  }
  cvt.len = static_cast<int>(clip->samples.size() * sizeof(int16_t));
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
  // samples are 2000 bytes, and a len_mult of 4 makes it 8000.
  converted.bytes.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(converted.bytes.data(), clip->samples.data(), static_cast<size_t>(cvt.len));
  cvt.buf = converted.bytes.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Debug::Log("Sound '" + clip->name + "' could not be converted for the device: " + SDL_GetError());
    return nullptr;
  }
  converted.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
  // The mixer plays straight from these bytes without copying them, so they must be at their final
  // size by now and outlive the chunk.
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  if (!converted.chunk) Debug::Log("Sound '" + clip->name + "' could not be loaded into the mixer: " + Mix_GetError());
  return converted.chunk;
}

void MixerAudioBackend::DropUnusedChunks() {
  std::vector<Mix_Chunk*> playing;
  // Mix_GetChunk also returns the last chunk of a finished channel, hence the check that it is
  // playing.
  for (int channel = 0; channel < channelCount(); ++channel)
    if (Mix_Playing(channel)) playing.push_back(Mix_GetChunk(channel));
  std::erase_if(chunks_, [&](auto& entry) {
    auto& c = entry.second;
    // A use count of one is the cache's own reference; a playing chunk stays even then, since
    // freeing it would cut the sound off.
    if (c.clip.use_count() > 1 || std::find(playing.begin(), playing.end(), c.chunk) != playing.end()) return false;
    Mix_FreeChunk(c.chunk);
    return true;
  });
}
