/*
 * Runs colour and alpha tweens on sprite renderers over counted frames and checks the values half
 * way, at the end and after the target is destroyed.
 */
#include "platform/render/SpriteTween.h"

#include "platform/core/EngineTest.h"
#include "platform/core/GameObject.h"

class SpriteFade : public EngineTest {};

TEST_F(SpriteFade, ColourTweensEveryChannelAndFadeOnlyAlpha) {
  auto* tinted = GameObject::Create("tinted")->AddComponent<SpriteRenderer>();
  auto* faded = GameObject::Create("faded")->AddComponent<SpriteRenderer>();
  faded->color = {0.2f, 0.4f, 0.6f, 1};
  bool done = false;
  TweenColor(tinted, {0, 0, 0, 0.5f}, 1).SetEase(Ease::Linear);
  TweenAlpha(faded, 0, 0.5f).OnComplete(faded, [&] { done = true; });
  // Thirty frames are half a second. The one-second tween is half way, so red went from 1 to 0.5
  // and alpha from 1 to 0.75, while the half-second fade has just ended.
  Step(30);
  EXPECT_NEAR(tinted->color.r, 0.5f, 1e-5) << "half way";
  EXPECT_NEAR(tinted->color.a, 0.75f, 1e-5);
  EXPECT_EQ(faded->color, (Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_TRUE(done);
  Step(30);
  EXPECT_EQ(tinted->color, (Color{0, 0, 0, 0.5f}));
}

TEST_F(SpriteFade, DiesWithTheRenderer) {
  auto* r = GameObject::Create("o")->AddComponent<SpriteRenderer>();
  bool done = false;
  TweenAlpha(r, 0, 1).OnComplete(r, [&] { done = true; });
  Step(2);
  GameObject::Destroy(r->gameObject());
  // Seventy frames outlast the one-second tween, so one that was still alive would have set done
  // by now.
  Step(70);
  EXPECT_FALSE(done);
  EXPECT_EQ(Tween::Count(), 0u);
  EXPECT_TRUE(Debug::Lines().empty());
}
