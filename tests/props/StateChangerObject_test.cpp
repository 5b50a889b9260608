/*
 * Checks that each tap moves a prop on to the next picture or clip in its list, starts again after
 * the last, and leaves a touchCount from which the state can be rebuilt. Changer makes the prop
 * with a collider, a start picture and a sound; each test then fills in its list before the first
 * Step and taps at the origin, where the prop stands.
 */
#include "props/StateChangerObject.h"

#include <nlohmann/json.hpp>

#include "PropScene.h"

namespace {
class StateChangers : public PropScene {
 protected:
  StateChangerObject* Changer(const std::string& name) {
    World::BeginBatch();
    GameObject* o = GameObject::Create(name);
    o->AddComponent<BoxCollider2D>();
    o->AddComponent<SpriteRenderer>()->sprite = MakeSprite("start", 100, 100);
    auto* changer = o->AddComponent<StateChangerObject>();
    changer->tappingSound = Clip("roll");
    World::EndBatch();
    return changer;
  }
  // Parsed from JSON in memory, so these tests need no clip files.
  static std::shared_ptr<AnimationClip> MakeClip(const std::string& name) {
    return AnimationClip::Parse(name, nlohmann::json{{"length", 1}}, "test");
  }
};

TEST_F(StateChangers, ThreePicturesTappedFiveTimesShowOneTwoThreeOneTwo) {
  StateChangerObject* awning = Changer("Awning");
  awning->isSpriteBased = true;
  awning->arrayOfSpritesToChangeWith = {MakeSprite("half", 10, 10), MakeSprite("out", 10, 10), MakeSprite("rolled", 10, 10)};
  Step();
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    Press({0, 0, 0});
    EXPECT_TRUE(CameraPaused());
    Release();
    EXPECT_FALSE(CameraPaused());
    shown.push_back(awning->GetComponent<SpriteRenderer>()->sprite->name);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"half", "out", "rolled", "half", "out"}));
  // Five taps on three pictures go once round and two further. The count is 2, not 5, and the
  // picture shown is entry 1, "out".
  EXPECT_EQ(awning->touchCount, 2) << "the state the saver keeps";
  EXPECT_EQ(AudioLog::Of("roll").size(), 5u);

  // The next visit: a fresh awning, and two replayed presses bring picture 2 back.
  SetUp();
  StateChangerObject* again = Changer("Awning");
  again->isSpriteBased = true;
  again->arrayOfSpritesToChangeWith = {MakeSprite("half", 10, 10), MakeSprite("out", 10, 10), MakeSprite("rolled", 10, 10)};
  Step();
  // Calls the hook directly, without pointer or release. Replaying touchCount presses is enough: 2
  // presses on a fresh prop show "out" and leave the count at 2 again.
  again->OnMouseDown();
  again->OnMouseDown();
  EXPECT_EQ(again->GetComponent<SpriteRenderer>()->sprite->name, "out");
  EXPECT_EQ(again->touchCount, 2);
}

TEST_F(StateChangers, ClipsArePlayedByName) {
  StateChangerObject* flag = Changer("Flag");
  auto* animator = flag->gameObject()->AddComponent<Animator>();
  animator->clips = {MakeClip("Wave"), MakeClip("Down"), MakeClip("Up")};
  flag->arrayOfAnimatioinClips = {animator->clips[1], animator->clips[2]};
  Step();
  EXPECT_TRUE(animator->IsInState("Wave"));
  Tap({0, 0, 0});
  EXPECT_TRUE(animator->IsInState("Down"));
  Tap({0, 0, 0});
  EXPECT_TRUE(animator->IsInState("Up"));
  // The list holds only "Down" and "Up", so the third tap wraps to "Down"; the Animator's opening
  // "Wave" does not come back.
  Tap({0, 0, 0});
  EXPECT_TRUE(animator->IsInState("Down"));
  EXPECT_EQ(flag->touchCount, 1);
}

TEST_F(StateChangers, AnEmptyListOnlyPlaysTheSound) {
  StateChangerObject* sign = Changer("Sign");
  sign->isSpriteBased = true;
  Step();
  Tap({0, 0, 0});
  // With nothing to step through, the count must stay at 0 and the start picture must remain.
  EXPECT_EQ(sign->touchCount, 0);
  EXPECT_EQ(sign->GetComponent<SpriteRenderer>()->sprite->name, "start");
  EXPECT_TRUE(Heard("roll"));
}
}  // namespace
