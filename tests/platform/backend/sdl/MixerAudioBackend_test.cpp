/*
 * Plays generated tones through the mixer on SDL's dummy audio driver and checks which voices
 * still sound. Tests address sounds by voice id, while the mixer places them on channels it may
 * reuse, so much of the checking is about ids that outlive their channel. The last test opens the
 * mixer with an unknown driver and expects no backend and a single log line.
 */
#include "platform/backend/sdl/MixerAudioBackend.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/core/EngineTest.h"

namespace {
std::shared_ptr<const AudioClip> Tone(float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = 22050;
  clip->samples.resize(static_cast<size_t>(seconds * 22050));
  // A sawtooth that climbs from -10000 to 49 * 400 - 10000 = 9600 every 50 samples, which is 441
  // Hz at this sample rate.
  for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  clip->UpdateLength();
  return clip;
}

// The mixer on SDL's silent device, which plays in real time like a sound card.
class SoundDevice : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Opened with 4, fewer than the ten voices of the overlap test, so that test passes only if
    // channels are added.
    mixer = MixerAudioBackend::Open(4);
    ASSERT_NE(mixer, nullptr);
  }
  void TearDown() override {
    mixer.reset();
    unsetenv("SDL_AUDIODRIVER");
    EngineTest::TearDown();
  }
  std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(SoundDevice, OneShotsOverlapOnChannelsAddedAsNeeded) {
  // Five seconds is far longer than the checks take, so no voice ends by itself before it is asked
  // about.
  auto clip = Tone(5);
  for (VoiceId voice = 1; voice <= 10; ++voice) mixer->Start(voice, clip, 1, false, "Street/Bench");
  EXPECT_GE(mixer->channelCount(), 10);
  for (VoiceId voice = 1; voice <= 10; ++voice) EXPECT_TRUE(mixer->IsSounding(voice)) << voice;
  mixer->Stop(4);
  EXPECT_FALSE(mixer->IsSounding(4));
  EXPECT_TRUE(mixer->IsSounding(5));
}

TEST_F(SoundDevice, StoppingAVoiceThatEndedLeavesTheNextOnItsChannelAlone) {
  auto clip = Tone(5);
  mixer->Start(1, clip, 1, false, "a");
  mixer->Stop(1);
  mixer->Start(2, clip, 0.5f, false, "b");  // while voice 1 fades out
  // Voice 1 has already been stopped, so this call and the volume change after it must find
  // nothing to act on, even if voice 2 now has its old channel.
  mixer->Stop(1);
  mixer->SetVolume(1, 0);
  EXPECT_TRUE(mixer->IsSounding(2));
  mixer->SetVolume(2, 0.25f);
  mixer->Stop(2);
  EXPECT_FALSE(mixer->IsSounding(2));
}

TEST_F(SoundDevice, ALoopRepeatsWhileAOneShotEnds) {
  auto clip = Tone(0.05f);
  mixer->Start(1, clip, 1, false, "once");
  mixer->Start(2, clip, 1, true, "loop");
  // The tone lasts a twentieth of a second; the limit makes a one-shot that never ends fail the
  // test instead of hanging it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (mixer->IsSounding(1) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(mixer->IsSounding(1)) << "the one-shot ended after its length";
  EXPECT_TRUE(mixer->IsSounding(2)) << "the loop plays on";
}

TEST(NoSoundDevice, TheGameRunsSilentWithOneLogLine) {
  Debug::SetEcho(false);
  // This test has no fixture to prepare the log, and the exact line count below needs it to start
  // empty.
  Debug::ClearLines();
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(MixerAudioBackend::Open(), nullptr);
  // Restored before the assertion, which leaves the test early when it fails.
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("runs silent"), std::string::npos);
}
}  // namespace
