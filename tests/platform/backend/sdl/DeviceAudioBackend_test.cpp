/*
 * Runs the audio backend against SDL's dummy driver, and once against a driver that does not
 * exist. The tests start voices by number, then ask the backend whether each is sounding; since
 * playback runs in real time, endings are polled for and not assumed.
 */
#include "platform/backend/sdl/DeviceAudioBackend.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/core/EngineTest.h"

namespace {
// A sawtooth that repeats each 50 samples, 441 times a second, rising from -10000 to 9600. The
// length is updated last, once the samples it depends on are there.
std::shared_ptr<const AudioClip> Tone(float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = 22050;
  clip->samples.resize(static_cast<size_t>(seconds * 22050));
  for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  clip->UpdateLength();
  return clip;
}

// Waits up to three seconds, in real time, for `done`.
template <class F>
bool Eventually(F done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Asked once more after the deadline, so a condition met during the last sleep still counts.
  return done();
}

// The backend on SDL's silent device, which plays in real time like a sound card.
class SoundDevice : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    // SDL reads the variable when its audio starts, so it has to be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    device = DeviceAudioBackend::Open();
  }
  void TearDown() override {
    device.reset();
    unsetenv("SDL_AUDIODRIVER");
    EngineTest::TearDown();
  }
  std::unique_ptr<DeviceAudioBackend> device;
};

TEST_F(SoundDevice, VoicesStartedWhileTheDeviceOpensSoundOnceItIs) {
  // Five seconds is long enough that a voice should not run out before it is checked.
  auto clip = Tone(5);
  for (VoiceId voice = 1; voice <= 40; ++voice) device->Start(voice, clip, 1, false, "Street/Bench");
  ASSERT_TRUE(device->WaitUntilOpen());
  for (VoiceId voice = 1; voice <= 40; ++voice) EXPECT_TRUE(device->IsSounding(voice)) << voice;
  device->Stop(4);
  EXPECT_FALSE(device->IsSounding(4));
  EXPECT_TRUE(device->IsSounding(5));
}

TEST_F(SoundDevice, StoppingAVoiceThatEndedLeavesTheOthersAlone) {
  ASSERT_TRUE(device->WaitUntilOpen());
  auto clip = Tone(5);
  device->Start(1, clip, 1, false, "a");
  device->Stop(1);
  device->Start(2, clip, 0.5f, false, "b");
  // Voice 1 is already stopped; stopping or muting it again must not reach voice 2, which started
  // after it.
  device->Stop(1);
  device->SetVolume(1, 0);
  EXPECT_TRUE(device->IsSounding(2));
  device->SetVolume(2, 0.25f);
  device->Stop(2);
  EXPECT_FALSE(device->IsSounding(2));
}

TEST_F(SoundDevice, ALoopRepeatsWhileAOneShotEnds) {
  ASSERT_TRUE(device->WaitUntilOpen());
  // About 1102 samples, so by the time the one-shot is seen to end the loop has to start over to
  // go on sounding.
  auto clip = Tone(0.05f);
  device->Start(1, clip, 1, false, "once");
  device->Start(2, clip, 1, true, "loop");
  EXPECT_TRUE(Eventually([&] { return !device->IsSounding(1); })) << "the one-shot ended after its length";
  EXPECT_TRUE(device->IsSounding(2)) << "the loop plays on";
}

// A synthesised clip whose samples are not rendered yet waits for them, then plays to its end.
TEST_F(SoundDevice, AClipStillRenderingStartsWhenItsSamplesAreReady) {
  ASSERT_TRUE(device->WaitUntilOpen());
  auto clip = AudioClip::Load("tap");
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->ready()) << "loading leaves the rendering for later";
  device->Start(1, clip, 1, false, "Street/Bench");
  EXPECT_TRUE(Eventually([&] { return clip->ready(); })) << "starting it rendered it on the worker";
  EXPECT_TRUE(Eventually([&] { return !device->IsSounding(1); })) << "then it played to its end";
}

TEST(NoSoundDevice, TheGameRunsSilentWithOneLogLine) {
  Debug::SetEcho(false);
  Debug::ClearLines();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);  // as in a process that has not opened sound before
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto device = DeviceAudioBackend::Open();
  EXPECT_FALSE(device->WaitUntilOpen());
  device->Start(1, Tone(1), 1, false, "Street/Bench");
  EXPECT_FALSE(device->IsSounding(1));
  // Cleared before the assertion below, which leaves the test at once if it fails. The count of
  // one also shows that starting a voice on the failed device logged nothing more.
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("runs silent"), std::string::npos);
}
}  // namespace
