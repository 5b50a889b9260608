/*
 * Checks how a line stores its points, how its bounds grow with its width and follow its object,
 * and how a gradient blends its keys. An invalid index is reported through the debug log, which
 * the test reads back.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"

class Line : public EngineTest {};

TEST_F(Line, VerticesAreSetAndReadByIndex) {
  auto* line = GameObject::Create("thread")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(1, {1, 2, 0});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(0), Vector3{});
  EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 0}));

  // With two vertices the valid indices are 0 and 1; index 2 is refused and logged, and the count
  // stays.
  line->SetPosition(2, {9, 9, 0});
  EXPECT_EQ(line->positionCount(), 2) << "a vertex past the count is not added";
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("index 2"), std::string::npos) << Debug::Lines()[0];
}

TEST_F(Line, BoundsCoverThePointsAndHalfTheWidth) {
  GameObject* o = GameObject::Create("thread");
  o->transform.SetLocalPosition({10, 0, 0});
  auto* line = o->AddComponent<LineRenderer>();
  line->startWidth = 0.2f;
  line->endWidth = 0.4f;
  line->SetPositions({{0, 0, 0}, {2, 1, 0}});
  // The wider end counts: half of 0.4 is 0.2, so x starts at 0 - 0.2 and y ends at 1 + 0.2. In
  // local space the object's 10 is added, giving 9.8.
  EXPECT_NEAR(line->bounds().min().x, -0.2f, 1e-6) << "world space ignores the object";
  EXPECT_NEAR(line->bounds().max().y, 1.2f, 1e-6);
  line->useWorldSpace = false;
  EXPECT_NEAR(line->bounds().min().x, 9.8f, 1e-5);
}

TEST(LineGradient, BlendsColourAndAlphaKeysSeparately) {
  Gradient g;
  // The colour keys are given out of order on purpose. Time 0.75 is halfway between red at 0.5 and
  // green at 1, while the single alpha key holds at all times.
  g.SetKeys({{{0, 1, 0, 1}, 1}, {{1, 0, 0, 1}, 0.5f}}, {{0.5f, 0}});
  EXPECT_EQ(g.Evaluate(0), (Color{1, 0, 0, 0.5f})) << "held before the first key";
  Color mid = g.Evaluate(0.75f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.g, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
}
