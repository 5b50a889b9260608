#include "platform/render/SpriteTween.h"

#include <memory>

TweenHandle TweenColor(SpriteRenderer* target, Color to, float seconds) {
  auto from = std::make_shared<Color>();
  Ref<SpriteRenderer> ref(target);
  return Tween::Value(
      target, [=] { *from = ref->color; }, [=](float p) { ref->color = p >= 1 ? to : Color::Lerp(*from, to, p); },
      seconds);
}

TweenHandle TweenAlpha(SpriteRenderer* target, float to, float seconds) {
  auto from = std::make_shared<float>();
  Ref<SpriteRenderer> ref(target);
  return Tween::Value(
      target, [=] { *from = ref->color.a; }, [=](float p) { ref->color.a = p >= 1 ? to : Mathf::Lerp(*from, to, p); },
      seconds);
}
