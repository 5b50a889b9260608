#pragma once
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

// Colour and fade tweens of anything with a public `Color color` (sprite renderers, UI graphics).
template <class T>
TweenHandle TweenColorOf(T* target, Color to, float seconds) {
  auto from = std::make_shared<Color>();
  Ref<T> ref(target);
  return Tween::Value(
      target, [=] { *from = ref->color; }, [=](float p) { ref->color = p >= 1 ? to : Color::Lerp(*from, to, p); },
      seconds);
}

template <class T>
TweenHandle TweenAlphaOf(T* target, float to, float seconds) {
  auto from = std::make_shared<float>();
  Ref<T> ref(target);
  return Tween::Value(
      target, [=] { *from = ref->color.a; }, [=](float p) { ref->color.a = p >= 1 ? to : Mathf::Lerp(*from, to, p); },
      seconds);
}
