/*
 * Shows a sprite for a moment with two tweens started together, a growth and a fade whose delay is
 * the growth's length. Awake must run first, because ShowAt scales from the size noted there.
 */
#include "games/PopEffect.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteTween.h"
#include "platform/tween/Tween.h"

REGISTER_COMPONENT(PopEffect);

void PopEffect::Fields(FieldList<PopEffect>& f) {
  f.Add("startScale", &PopEffect::startScale)
      .Add("growSeconds", &PopEffect::growSeconds)
      .AddEnum("growEase", &PopEffect::growEase,
               {{"Linear", Ease::Linear}, {"OutQuad", Ease::OutQuad}, {"OutCubic", Ease::OutCubic},
                {"OutBack", Ease::OutBack}, {"OutSine", Ease::OutSine}})
      .Add("fadeSeconds", &PopEffect::fadeSeconds);
}

void PopEffect::Awake() {
  // Noted once, before a ShowAt can shrink the object; read later, it could be a half-grown size.
  restScale_ = transform().localScale();
  if (auto renderer = GetComponent<SpriteRenderer>()) renderer->color.a = 0;
}

void PopEffect::ShowAt(Vector3 position) {
  Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>();
  if (!renderer) return;
  Tween::Cancel(gameObject());  // its renderer's fade too
  transform().SetPosition(position);
  transform().SetLocalScale(restScale_ * startScale);
  renderer->color.a = 1;
  Tween::Scale(gameObject(), restScale_, growSeconds).SetEase(growEase);
  // With the default times the fade runs from 0.25 s to 0.6 s.
  TweenAlpha(renderer.get(), 0, fadeSeconds).SetDelay(growSeconds);
}
