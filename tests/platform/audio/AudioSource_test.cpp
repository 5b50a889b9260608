/*
 * Drives an AudioSource through play, one-shot, stop, disable and destroy, and judges it by what
 * AudioLog recorded, so no sound has to be heard. The fixture builds a source at Street/Fountain
 * and empties the log; each test then acts, steps frames where time matters, and compares the
 * entries in order. The log is shared state, so a test that counts entries depends on it being
 * cleared first. The last test works without a scene and fills a component's fields from JSON.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioLog.h"
#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"

namespace {
using Kind = AudioLog::Kind;

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // The sample count is seconds times the clip's default rate, rounded down. The constant 100 is
  // arbitrary, as these tests look at calls and times and not at the sound.
  clip->samples.assign(static_cast<size_t>(seconds * clip->sampleRate), 100);
  // The length is derived from the samples, so this must follow the assign. Without it the clip
  // would not last the requested time.
  clip->UpdateLength();
  return clip;
}

// "kind clip" for each recorded entry, in order.
std::vector<std::string> Calls() {
  std::vector<std::string> out;
  for (const auto& e : AudioLog::Entries())
    out.push_back((e.kind == Kind::Start ? "start " : e.kind == Kind::Stop ? "stop " : "volume ") + e.clip);
  return out;
}

class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* street = GameObject::Create("Street");
    source = GameObject::Create("Fountain", street)->AddComponent<AudioSource>();
    // Cleared last, so nothing logged while the source was being created counts towards a test.
    AudioLog::Clear();
  }
  AudioSource* source = nullptr;
  // The tests that need water to keep sounding set loop, so its one second never runs out under
  // them.
  std::shared_ptr<AudioClip> water = Clip("water", 1), tap = Clip("tap", 0.2f);
};

TEST_F(AudioSourceTest, OneShotsOverlapWhileTheClipRestartsOnPlay) {
  source->clip = water;
  source->loop = true;
  source->Play();
  source->PlayOneShot(tap);
  source->PlayOneShot(tap);
  Step(3);
  source->Play();

  // The second Play stops only the voice of the first Play. Both taps are left alone and get no
  // stop entry.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"start water", "start tap", "start tap", "stop water", "start water"}));
  // Without a kind, Of lists the starts only: water has three entries here, but two come back.
  auto starts = AudioLog::Of("water");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NE(starts[0].voice, starts[1].voice);
  // The stop must name the first voice, which proves that the old sound ended and not the new one.
  EXPECT_EQ(AudioLog::Of("water", Kind::Stop)[0].voice, starts[0].voice);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, RecorderListsEachCallWithItsSourceVolumeLoopAndRealTime) {
  source->clip = water;
  source->loop = true;
  source->volume = 0.5f;
  // Frames pass before Play so that the expected time is not zero, which an unset field would
  // match too.
  Step(3);
  source->Play();
  source->PlayOneShot(tap, 0.5f);
  source->volume = 0.8f;
  // A changed volume is logged when a frame runs, not when the field is set. Without this step
  // there would be two entries instead of four.
  Step(1);

  const auto& e = AudioLog::Entries();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].source, "Street/Fountain");
  EXPECT_TRUE(e[0].loop);
  EXPECT_FLOAT_EQ(e[0].volume, 0.5f);
  EXPECT_DOUBLE_EQ(e[0].time, 3 * double{Time::fixedStep});
  EXPECT_FALSE(e[1].loop);
  // A one-shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25. After the change it
  // becomes 0.8 * 0.5 = 0.4, so the voice keeps its own factor.
  EXPECT_FLOAT_EQ(e[1].volume, 0.25f);
  // The volume change reaches both sounding voices on the next frame.
  EXPECT_EQ(e[2].kind, Kind::Volume);
  EXPECT_FLOAT_EQ(e[2].volume, 0.8f);
  EXPECT_FLOAT_EQ(e[3].volume, 0.4f);

  AudioLog::Clear();
  EXPECT_TRUE(AudioLog::Entries().empty());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
  source->clip = water;
  source->loop = true;
  source->Play();
  source->PlayOneShot(tap);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"start water", "start tap", "stop water", "stop tap"}));
  // A second Stop finds no voices and must log nothing, so the count stays at four.
  source->Stop();
  EXPECT_EQ(AudioLog::Entries().size(), 4u);
}

// The parameter is the time scale, with 0 standing for a paused game.
class AudioSourceEnds : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

TEST_P(AudioSourceEnds, AfterItsLengthInRealTimeWhateverTheTimeScale) {
  Time::timeScale = GetParam();
  source->clip = Clip("bounce", 0.5f);
  source->Play();
  // The bounds suit a step of about 1/60 s: 29 steps are roughly 0.483 s, just short of the clip's
  // 0.5 s, and 31 are roughly 0.517 s, just past it.
  Step(29);
  EXPECT_TRUE(source->isPlaying());
  Step(2);
  EXPECT_FALSE(source->isPlaying());
  source->Stop();  // nothing left to stop
  // A clip that runs out by itself leaves no stop entry; stop entries come from cutting a voice
  // short.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"start bounce"}));
}

INSTANTIATE_TEST_SUITE_P(TimeScale, AudioSourceEnds, ::testing::Values(1.0f, 0.0f),
                         [](const auto& info) { return info.param == 0 ? "Paused" : "Running"; });

TEST_F(AudioSourceTest, DisablingOrDestroyingSilencesTheSource) {
  // Disabling goes first because the source can be enabled again for the next round, while after
  // the destroy it must not be touched.
  for (bool destroy : {false, true}) {
    AudioLog::Clear();
    source->clip = water;
    source->loop = true;
    source->Play();
    source->PlayOneShot(tap);
    if (destroy) GameObject::Destroy(source->gameObject());
    else source->SetEnabled(false);
    Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"start water", "start tap", "stop water", "stop tap"})) << destroy;

    // A disabled source plays nothing and says so.
    if (!destroy) {
      Debug::ClearLines();
      source->Play();
      source->PlayOneShot(tap);
      // Still the four entries from before: neither ignored call reached the log.
      EXPECT_EQ(AudioLog::Entries().size(), 4u);
      EXPECT_TRUE(Debug::Contains("AudioSource on Street/Fountain: Play ignored, the source is disabled"));
      // Enabled again, or the destroy round would have no sounding voices to silence.
      source->SetEnabled(true);
    }
  }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipOnTheFirstEnableOnly) {
  // As a scene load does: fields are bound before Awake and OnEnable run.
  World::BeginBatch();
  auto* music = GameObject::Create("Radio")->AddComponent<AudioSource>();
  music->clip = water;
  auto* quiet = GameObject::Create("Shelf")->AddComponent<AudioSource>();
  quiet->clip = tap;
  // Has to be switched off explicitly; music above leaves it alone and starts, so the default is
  // on.
  quiet->playOnAwake = false;
  World::EndBatch();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"start water"}));
  EXPECT_TRUE(music->isPlaying());

  // Deactivating stops the voice, and activating again must not start it, so the log ends with the
  // stop.
  music->gameObject()->SetActive(false);
  music->gameObject()->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"start water", "stop water"}));
}

TEST(AudioSourceFields, ReadFromSceneData) {
  const ComponentType* type = ComponentRegistry::Find("AudioSource");
  ASSERT_TRUE(type);
  // Reading a field needs a context that can look up scene objects. None of the fields here refers
  // to one, so finding nothing is enough.
  struct NoScene : FieldContext {
    GameObject* FindObject(const std::string&) const override { return nullptr; }
    std::string PathOf(const GameObject*) const override { return ""; }
  } context;
  // The component is created straight from its registered type, with no GameObject and no World,
  // so only field reading is exercised.
  auto component = type->create();
  std::string error;
  const nlohmann::json values = {{"clip", "tap"}, {"loop", true}, {"volume", 0.3}, {"playOnAwake", false}};
  for (auto& [name, value] : values.items()) {
    // An ASSERT, because the next line dereferences the field that was looked up.
    ASSERT_TRUE(type->Field(name));
    EXPECT_TRUE(type->Field(name)->read(*component, value, context, error)) << name << ": " << error;
  }
  auto& source = static_cast<AudioSource&>(*component);
  ASSERT_TRUE(source.clip);
  // The scene gives a name as text, and reading it must leave a clip object in the field.
  EXPECT_EQ(source.clip->name, "tap");
  EXPECT_TRUE(source.loop);
  EXPECT_FLOAT_EQ(source.volume, 0.3f);
  EXPECT_FALSE(source.playOnAwake);
}
}  // namespace
