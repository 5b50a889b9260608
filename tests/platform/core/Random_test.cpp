/*
 * Checks that random points in the unit circle are spread evenly by area and that a seed fixes
 * their sequence.
 */
#include "platform/core/Random.h"

#include <vector>

#include "platform/core/EngineTest.h"

namespace {
class RandomPoints : public EngineTest {};

// Uniform over the area: a quarter of the points lie within half the radius, none outside it.
TEST_F(RandomPoints, InsideTheUnitCircleSpreadEvenlyOverTheDisc) {
  const int n = 20000;
  int inner = 0, right = 0, up = 0;
  for (int i = 0; i < n; ++i) {
    Vector2 p = Random::InsideUnitCircle();
    ASSERT_LE(p.magnitude(), 1.0f + 1e-6f);
    inner += p.magnitude() < 0.5f;
    right += p.x > 0;
    up += p.y > 0;
  }
  // Area grows with the square of the radius, so 0.5 * 0.5 gives 0.25. Over 20000 draws the
  // standard deviation is about 0.003, well inside the tolerance.
  EXPECT_NEAR(inner / double(n), 0.25, 0.015);
  EXPECT_NEAR(right / double(n), 0.5, 0.015);
  EXPECT_NEAR(up / double(n), 0.5, 0.015);
}

TEST_F(RandomPoints, RepeatAfterTheSameSeed) {
  auto draw = [] {
    std::vector<Vector2> points;
    for (int i = 0; i < 5; ++i) points.push_back(Random::InsideUnitCircle());
    return points;
  };
  Random::InitState(11);
  std::vector<Vector2> first = draw();
  Random::InitState(11);
  EXPECT_EQ(draw(), first);
  // Drawn without seeding again, so the sequence has moved on.
  EXPECT_NE(draw(), first);
}
}  // namespace
