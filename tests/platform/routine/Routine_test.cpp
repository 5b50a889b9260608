/*
 * Drives coroutines frame by frame and checks when they resume. The routines of a small component
 * note Time::frameCount in resumedAt after their waits; the tests start them with StartCoroutine,
 * advance time with Step and compare the notes. A routine runs at once up to its first wait, so a
 * wait counts from the frame in which it was started.
 */
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/routine/Routine.h"
#include "platform/core/EngineTest.h"

namespace {
class Waiter : public Component {
 public:
  std::vector<uint64_t> resumedAt;
  Routine GameWait(float seconds) {
    co_await WaitForSeconds(seconds);
    resumedAt.push_back(Time::frameCount);
  }
  Routine RealWait(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    resumedAt.push_back(Time::frameCount);
  }
  // The offsets 100 and 200 tell this routine's own notes from the plain frame number that
  // GameWait adds to the same list.
  Routine Nested() {
    resumedAt.push_back(Time::frameCount);
    co_await GameWait(0.05f);
    resumedAt.push_back(100 + Time::frameCount);
    co_await NextFrame();
    resumedAt.push_back(200 + Time::frameCount);
  }
  Routine Until(bool* flag) {
    // The lambda keeps the pointer, so the flag must outlive the wait.
    co_await WaitUntil{[flag] { return *flag; }};
    resumedAt.push_back(Time::frameCount);
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  }
};
}  // namespace

class Routines_ : public EngineTest {
 protected:
  Waiter* MakeWaiter() {
    auto* w = GameObject::Create("Waiter")->AddComponent<Waiter>();
    return w;
  }
};

TEST_F(Routines_, TenthOfASecondAtSixtyHertzResumesOnTheSixthFrame) {
  Waiter* w = MakeWaiter();
  Step();  // frame 1
  w->StartCoroutine(w->GameWait(0.1f));
  // A tenth of a second is six frames of 1/60. Started in frame 1, the wait is still pending in
  // frame 6 and ends in frame 7.
  Step(5);
  EXPECT_TRUE(w->resumedAt.empty());
  Step();
  EXPECT_EQ(w->resumedAt, (std::vector<uint64_t>{7}));
}

TEST_F(Routines_, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
  Waiter* game = MakeWaiter();
  Waiter* real = MakeWaiter();
  game->StartCoroutine(game->GameWait(0.1f));
  real->StartCoroutine(real->RealWait(0.1f));
  Time::timeScale = 0;
  Step(30);
  EXPECT_TRUE(game->resumedAt.empty());
  EXPECT_EQ(real->resumedAt.size(), 1u);
  // No game time passed while the scale was zero, so the game wait still needs its full six
  // frames.
  Time::timeScale = 1;
  Step(6);
  EXPECT_EQ(game->resumedAt.size(), 1u);
}

TEST_F(Routines_, NestedRoutinesRunToTheirEndFirst) {
  Waiter* w = MakeWaiter();
  Step();
  w->StartCoroutine(w->Nested());
  EXPECT_EQ(w->resumedAt, (std::vector<uint64_t>{1})) << "runs at once up to its first wait";
  Step(3);
  // 0.05 seconds is three frames, so GameWait notes frame 4. The outer routine goes on in that
  // same frame and notes 104.
  EXPECT_EQ(w->resumedAt, (std::vector<uint64_t>{1, 1 + 3, 104}));
  Step();
  EXPECT_EQ(w->resumedAt.back(), 205u);
}

TEST_F(Routines_, WaitUntilResumesInTheFirstLaterFrameTheConditionHolds) {
  Waiter* w = MakeWaiter();
  bool flag = true;
  w->StartCoroutine(w->Until(&flag));
  EXPECT_TRUE(w->resumedAt.empty()) << "checked from the next frame on";
  Step();
  EXPECT_EQ(w->resumedAt, (std::vector<uint64_t>{1}));
}

TEST_F(Routines_, StopWhenDisabledDeactivatedOrDestroyed) {
  Waiter* disabled = MakeWaiter();
  Waiter* deactivated = MakeWaiter();
  Waiter* destroyed = MakeWaiter();
  for (Waiter* w : {disabled, deactivated, destroyed}) w->StartCoroutine(w->GameWait(0.05f));
  EXPECT_EQ(Routines::Count(), 3u);
  disabled->SetEnabled(false);
  deactivated->gameObject()->SetActive(false);
  GameObject::Destroy(destroyed->gameObject());
  // Ten frames are well past the three each wait needs, so a routine that was not stopped would
  // have left a note. The destroyed waiter is not read afterwards, since it went with its object.
  Step(10);
  EXPECT_EQ(Routines::Count(), 0u);
  EXPECT_TRUE(disabled->resumedAt.empty());
  EXPECT_TRUE(deactivated->resumedAt.empty());
}

TEST_F(Routines_, AnExceptionEndsTheRoutineWithALogLine) {
  Waiter* w = MakeWaiter();
  w->StartCoroutine(w->Throws());
  Step(2);
  EXPECT_TRUE(Debug::Contains("Waiter.routine): routine failed"));
  EXPECT_EQ(Routines::Count(), 0u);
}
