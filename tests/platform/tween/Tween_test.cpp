/*
 * Runs tweens over simulated frames and checks the target's transform, the callbacks and the
 * number of live tweens. Apart from the easing curves, which are evaluated directly, a case
 * creates objects, starts tweens on them, advances time with Step and compares the result. A frame
 * lasts 1/60 s, so a 0.25 s tween takes 15 frames, and the Step counts follow from the durations.
 * Later cases cover pausing, forced completion and the loss of a target or callback owner.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/core/EngineTest.h"

class Tweens : public EngineTest {};

TEST_F(Tweens, MoveReachesItsEndExactlyAndCompletesOnce) {
  GameObject* o = GameObject::Create("o");
  int completions = 0;
  Tween::Move(o, {3, 4, 0}, 0.25f).OnComplete(o, [&] { ++completions; });
  Step(14);
  // Frame 14 of 15 must still fall short, so with the next Step this pins the arrival to one exact
  // frame.
  EXPECT_NE(o->transform.position(), Vector3(3, 4, 0));
  Step(1);
  EXPECT_EQ(o->transform.position(), Vector3(3, 4, 0));
  // Surplus frames would expose a second callback or a finished tween that is still counted.
  Step(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(Tweens, DelayHoldsTheStartValueAndTakesItLate) {
  GameObject* o = GameObject::Create("o");
  Tween::MoveY(o, 2, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Step(15);
  o->transform.SetLocalPosition({1, 1, 0});  // moved during the delay: the tween starts from here
  Step(15);
  EXPECT_FLOAT_EQ(o->transform.position().y, 1);
  // The 30 delay frames are over, so these 15 are half of the 0.5 s move: from 1 towards 2 gives
  // 1.5. A start value taken at creation would run from 0 and give 1.
  Step(15);
  EXPECT_NEAR(o->transform.position().y, 1.5f, 1e-4);
  EXPECT_FLOAT_EQ(o->transform.position().x, 1);
}

TEST_F(Tweens, EaseShapes) {
  // InOutQuad follows 2 * t * t in its first half, so 0.25 gives 0.125; OutCubic at 0.5 gives 1 -
  // 0.125 = 0.875. The Back curves leave the 0 to 1 range on the way but must still meet their end
  // points.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {{Ease::Linear, 0.5f, 0.5f},     {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
               {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutSine, 0.5f, 0.5f},
               {Ease::OutBack, 1.0f, 1.0f},    {Ease::InBack, 0.0f, 0.0f}};
  for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "OutBack overshoots";
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f) << "InBack pulls back first";
}

TEST_F(Tweens, DefaultEaseIsOutQuad) {
  GameObject* o = GameObject::Create("o");
  Tween::MoveX(o, 1, 1.0f);
  Step(30);
  // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would stand at 0.5.
  EXPECT_NEAR(o->transform.position().x, 0.75f, 1e-4);
}

TEST_F(Tweens, PauseByTargetFreezesEveryTweenOfIt) {
  GameObject* o = GameObject::Create("o");
  GameObject* other = GameObject::Create("other");
  bool completed = false;
  Tween::Move(o, {1, 0, 0}, 0.25f).OnComplete(o, [&] { completed = true; });
  Tween::Scale(o, 0.0f, 0.25f);
  Tween::MoveX(other, 1, 0.25f);
  Step(5);
  Tween::Pause(o);
  Vector3 pos = o->transform.position();
  Step(30);
  EXPECT_EQ(o->transform.position(), pos);
  EXPECT_FALSE(completed);
  EXPECT_FLOAT_EQ(other->transform.position().x, 1);
}

TEST_F(Tweens, CompleteRunsAChainToItsEndAtOnceAndLeavesOthersAndPausedOnesAlone) {
  GameObject* o = GameObject::Create("o");
  GameObject* other = GameObject::Create("other");
  std::vector<std::string> done;
  // Shrink, then (from its completion) move home and grow again, each delayed.
  Tween::Scale(o, 0.0f, 0.25f).OnComplete(o, [&] {
    done.push_back("shrunk");
    // Started from inside a completion callback, so Complete has to pick up tweens added while it
    // runs and skip their delay as well.
    Tween::Move(o, {5, 1, 0}, 0.5f).SetDelay(0.2f).OnComplete(o, [&] {
      done.push_back("home");
      Tween::Scale(o, 1.0f, 1.0f);
    });
  });
  Tween::MoveX(other, 1, 0.25f);
  GameObject* paused = GameObject::Create("paused");
  Tween::MoveX(paused, 1, 0.25f);
  // Paused before the first frame, so x is still exactly 0 when Complete passes it by.
  Tween::Pause(paused);
  Step(3);
  Tween::Complete(o);
  Tween::Complete(paused);
  EXPECT_EQ(done, (std::vector<std::string>{"shrunk", "home"}));
  EXPECT_EQ(o->transform.position(), Vector3(5, 1, 0));
  EXPECT_EQ(o->transform.localScale(), Vector3::one());
  EXPECT_FALSE(Tween::IsTweening(o));
  EXPECT_LT(other->transform.position().x, 1) << "another target's tween runs on";
  EXPECT_EQ(paused->transform.position().x, 0) << "a paused tween stays where it stands";
  Step(20);
  EXPECT_EQ(done.size(), 2u) << "nothing completes twice";
  EXPECT_FLOAT_EQ(other->transform.position().x, 1);
}

TEST_F(Tweens, ATweenDiesWithItsTargetWithoutItsCallback) {
  GameObject* o = GameObject::Create("o");
  bool completed = false;
  Tween::Move(o, {1, 0, 0}, 0.25f).OnComplete(o, [&] { completed = true; });
  Step(2);
  GameObject::Destroy(o);
  // Runs well past the planned end at frame 15, so a late callback would show.
  Step(30);
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(Tweens, ACompletionIsSkippedWhenItsOwnerIsGoneAndTargetsAreKnownByHandle) {
  GameObject* o = GameObject::Create("o");
  GameObject* owner = GameObject::Create("owner");
  bool completed = false;
  // Owner and target are different objects, so losing the owner drops the callback but not the
  // movement.
  Tween::Move(o, {1, 0, 0}, 0.25f).OnComplete(owner, [&] { completed = true; });
  GameObject* doomed = GameObject::Create("doomed");
  Tween::MoveX(doomed, 1, 1);
  GameObject::Destroy(owner);
  GameObject::Destroy(doomed);
  Step();
  // Made where the dead object may have been: the dead one's tween is not its tween.
  GameObject* newcomer = GameObject::Create("newcomer");
  EXPECT_FALSE(Tween::IsTweening(newcomer));
  Step(20);
  EXPECT_EQ(o->transform.position(), Vector3(1, 0, 0)) << "the tween itself runs to its end";
  EXPECT_FALSE(completed);
}

TEST_F(Tweens, RotateTakesTheShortestPath) {
  GameObject* o = GameObject::Create("o");
  o->transform.SetEulerAngles({0, 0, 350});
  // The short way from 350 to 10 is 20 degrees up through 0, so halfway reads 0; the long way down
  // would read 180.
  Tween::Rotate(o, {0, 0, 10}, 0.5f).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(o->transform.eulerAngles().z, 0, 1e-2);
  Step(15);
  EXPECT_NEAR(o->transform.eulerAngles().z, 10, 1e-2);
}
