/*
 * Plays a loaded scene through presses and drags in world coordinates, then checks where the notes
 * and the machine's token end up, which sounds were logged and whether the camera is held. SetUp
 * clears the audio log after the first step, so sound counts start with the test's own actions.
 * Drag leaves the finger down, and a test that needs the drop calls harness.Release itself. The
 * last test calls the counter's sorting methods directly, without the pointer.
 */
#include "platform/audio/AudioLog.h"
#include "platform/backend/headless/Harness.h"
#include "platform/core/EngineTest.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "props/BlackBoardObject.h"
#include "props/CashCounter.h"
#include "statics/CameraControllerStatics.h"

namespace {
// The board (6.4 x 4 units, centred at (0, 2.2)) with four notes, and the counting machine.
class BoardAndCounter : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(harness.Load(PLAYTOWN_SOURCE_DIR "/tests/fixtures/scenes/BoardAndCounter.json"));
    harness.Step();
    AudioLog::Clear();
    counter = harness.Find<CashCounter>("Counting machine");
    ASSERT_TRUE(counter);
  }
  Vector3 At(const std::string& path) { return harness.Find(path)->transform.position(); }
  void Drag(Vector3 from, Vector3 to) {
    harness.PressWorld(from);
    // Eight equal moves, the last at 8 / 8 and so exactly at `to`.
    for (int i = 1; i <= 8; ++i) harness.MoveWorld(Vector2(from) + (Vector2(to) - Vector2(from)) * (i / 8.0f));
  }
  Vector3 TokenAt() { return counter->token->transform.localPosition(); }
  Vector3 MachineTapPoint() { return harness.Find("Counting machine")->GetComponent<Collider2D>()->bounds().center + Vector3(0.6f, 0.4f, 0); }
  // Read from the collider at each call, so it follows the token to wherever it has slid.
  Vector3 TokenTapPoint() { return counter->token->GetComponent<Collider2D>()->bounds().center; }
  void Tap(Vector3 world) {
    harness.PressWorld(world);
    harness.Release();
  }

  Harness harness;
  CashCounter* counter = nullptr;
};

TEST_F(BoardAndCounter, ANoteStaysOnTheBoardWhereverItIsDragged) {
  Vector3 heart = At("Board/Heart");
  // The board spans y 0.2 to 4.2, so a finger at y -6 pulls far below it and the note must stop at
  // 0.2 + 0.6 = 0.8.
  Drag(heart + Vector3(0, -0.3f, 0), {1, -6, 0});
  EXPECT_TRUE(CameraControllerStatics::stop);
  EXPECT_EQ(AudioLog::Of("paper_slide").size(), 1u);
  EXPECT_NEAR(At("Board/Heart").y, 2.2f - 2 + 0.6f, 1e-4) << "0.6 above the board's bottom edge";
  EXPECT_NEAR(At("Board/Heart").x, 1, 1e-3) << "free across";
  Drag(At("Board/Heart") + Vector3(0, -0.3f, 0), {20, 2, 0});
  EXPECT_NEAR(At("Board/Heart").x, 3.2f, 1e-4) << "its pin exactly on the right edge";
  harness.Release();
  EXPECT_FALSE(CameraControllerStatics::stop);
  EXPECT_EQ(harness.Find<BlackBoardObject>("Board")->selectedItem.get(), nullptr);
}

TEST_F(BoardAndCounter, OfTwoNotesUnderTheFingerTheFirstListedIsTaken) {
  // Both notes now share one spot, so the press below falls on both; House must keep this x of -2
  // while Sun leaves.
  harness.Find("Board/House")->transform.SetPosition(At("Board/Sun"));
  Drag(At("Board/Sun") + Vector3(0, -0.3f, 0), {0, 2, 0});
  EXPECT_NEAR(At("Board/Sun").x, 0, 1e-3);
  EXPECT_NEAR(At("Board/House").x, -2.0f, 1e-3) << "House is listed after Sun";
  harness.Release();
  Tap({0, -0.5f, 0});  // on the wall: no note
  EXPECT_FALSE(CameraControllerStatics::stop);
  EXPECT_EQ(AudioLog::Of("paper_slide").size(), 1u);
}

TEST_F(BoardAndCounter, TheMachineGivesOutItsTokenAndTakesItBack) {
  EXPECT_EQ(TokenAt(), CashCounter::kTokenIn);
  Tap(MachineTapPoint());
  EXPECT_TRUE(counter->stop);
  EXPECT_EQ(AudioLog::Of("button_click").size(), 1u);
  EXPECT_EQ(AudioLog::Of("cash_note_out").size(), 1u);
  Tap(MachineTapPoint());  // while the token slides out: ignored
  harness.Step(30);
  EXPECT_EQ(TokenAt(), CashCounter::kTokenOut);
  EXPECT_TRUE(counter->tokenTaken);
  EXPECT_FALSE(counter->stop);
  Tap(MachineTapPoint());
  // This one count covers both ignored taps, the one made during the slide and the one just above.
  EXPECT_EQ(AudioLog::Of("cash_note_out").size(), 1u) << "a second tap on the machine does nothing";
  EXPECT_EQ(TokenAt(), CashCounter::kTokenOut);

  Tap(TokenTapPoint());
  EXPECT_EQ(TokenAt(), CashCounter::kTokenIn) << "back in its socket at once";
  EXPECT_FALSE(counter->tokenTaken);
  EXPECT_FALSE(counter->token->GetComponent<Collider2D>()->enabled());
  EXPECT_EQ(AudioLog::Of("button_click").size(), 2u);
  Tap(MachineTapPoint());
  harness.Step(30);
  EXPECT_EQ(TokenAt(), CashCounter::kTokenOut) << "and out again";
}

TEST_F(BoardAndCounter, TheNotesAreLaidOverOneAnotherAndBackByTheSharedCounters) {
  auto order = [&](size_t i) { return counter->cash[i]->GetComponent<SpriteRenderer>()->sortingOrder; };
  counter->cash.resize(3);
  // Three calls give the three notes 12, 13 and 14 and leave num at 3 and sortNum at 15; the
  // fourth and fifth find no note left and change nothing.
  for (int i = 0; i < 5; ++i) counter->changeSortingOrder();
  EXPECT_EQ(order(0), 12);
  EXPECT_EQ(order(1), 13);
  EXPECT_EQ(order(2), 14);
  EXPECT_EQ(CashCounter::num, 3);
  EXPECT_EQ(CashCounter::sortNum, 15);
  // Hands out 14, 13 and 12 in list order and sets num back to 0 and sortNum to 12, ready for
  // another pass.
  counter->reverseSortingOrder();
  EXPECT_EQ(order(0), 14);
  EXPECT_EQ(order(1), 13);
  EXPECT_EQ(order(2), 12);
  EXPECT_EQ(CashCounter::num, 0);
  EXPECT_EQ(CashCounter::sortNum, 12);
  EXPECT_EQ(CashCounter::reverseSort, 14);
  // `order` indexes this list, so it must not be called from here on.
  counter->cash.clear();
  counter->changeSortingOrder();
  counter->reverseSortingOrder();  // an empty list only resets the counters
  EXPECT_EQ(CashCounter::sortNum, 12);
}
}  // namespace
