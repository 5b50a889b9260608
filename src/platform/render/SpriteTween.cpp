/*
 * Forwards sprite colour and alpha tweens to the shared helpers of the colour tween header.
 */
#include "platform/render/SpriteTween.h"

#include "platform/tween/ColorTween.h"

TweenHandle TweenColor(SpriteRenderer* target, Color to, float seconds) { return TweenColorOf(target, to, seconds); }

TweenHandle TweenAlpha(SpriteRenderer* target, float to, float seconds) { return TweenAlphaOf(target, to, seconds); }
