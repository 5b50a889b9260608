/*
 * Checks that effects overlap while loops share one source and replace each other. The fixture
 * builds a SoundManager with two audio sources, lets a frame pass and empties the audio log; the
 * test then counts start entries in that log and looks at the loop source's state.
 */
#include "audio/SoundManager.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/EngineTest.h"
#include "platform/core/World.h"

class SoundService : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    World::BeginBatch();
    GameObject* o = GameObject::Create("Sound");
    sound = o->AddComponent<SoundManager>();
    sound->effectSource = o->AddComponent<AudioSource>();
    sound->loopSource = o->AddComponent<AudioSource>();
    sound->loopSource->loop = true;
    World::EndBatch();
    Step();
    // Emptied last, so that Starts counts what the test itself plays and nothing from the set-up.
    AudioLog::Clear();
  }
  static std::shared_ptr<AudioClip> Clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = 1;
    return c;
  }
  size_t Starts(const std::string& clip) {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise; entries of another kind for the same clip
    // are not counted.
    for (auto& e : AudioLog::Entries()) n += e.clip == clip && e.kind == AudioLog::Kind::Start;
    return n;
  }
  SoundManager* sound = nullptr;
};

TEST_F(SoundService, EffectsOverlapAndLoopsReplaceEachOther) {
  auto tap = Clip("tap"), water = Clip("water"), engine = Clip("engine");
  sound->PlayEffect(tap);
  sound->PlayEffect(tap);
  EXPECT_EQ(Starts("tap"), 2u);
  sound->PlayLoop(water);
  sound->PlayLoop(engine);
  EXPECT_EQ(sound->loopSource->clip, engine);
  EXPECT_TRUE(sound->loopSource->isPlaying());
  sound->PlayLoop(engine);
  // One start came from replacing the water loop, the second from this repeated call.
  EXPECT_EQ(Starts("engine"), 2u) << "playing the same loop again restarts it";
  sound->StopLoop();
  EXPECT_FALSE(sound->loopSource->isPlaying());
  EXPECT_EQ(sound->loopSource->clip, nullptr);
  sound->StopLoop();  // idle: nothing happens
  sound->PlayEffect(nullptr);
  sound->PlayLoop(nullptr);
  // The loop was stopped before, so a null clip must leave the source idle.
  EXPECT_FALSE(sound->loopSource->isPlaying());
}
