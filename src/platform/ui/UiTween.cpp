/*
 * Forwards the UI colour and alpha animations to the shared colour tweens, with a Graphic as
 * target.
 */
#include "platform/ui/UiTween.h"

#include "platform/tween/ColorTween.h"
#include "platform/ui/Graphic.h"

TweenHandle TweenColor(Graphic* target, Color to, float seconds) { return TweenColorOf(target, to, seconds); }

TweenHandle TweenAlpha(Graphic* target, float alpha, float seconds) { return TweenAlphaOf(target, alpha, seconds); }
