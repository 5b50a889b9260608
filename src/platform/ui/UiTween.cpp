#include "platform/ui/UiTween.h"

#include <memory>

#include "platform/ui/Graphic.h"

TweenHandle TweenColor(Graphic* target, Color to, float seconds) {
  auto from = std::make_shared<Color>();
  Ref<Graphic> ref(target);
  return Tween::Value(
      target, [=] { *from = ref->color; }, [=](float p) { ref->color = p >= 1 ? to : Color::Lerp(*from, to, p); },
      seconds);
}

TweenHandle TweenAlpha(Graphic* target, float alpha, float seconds) {
  auto from = std::make_shared<float>();
  Ref<Graphic> ref(target);
  return Tween::Value(
      target, [=] { *from = ref->color.a; }, [=](float p) { ref->color.a = p >= 1 ? alpha : Mathf::Lerp(*from, alpha, p); },
      seconds);
}
