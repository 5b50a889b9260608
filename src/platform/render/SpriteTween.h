#pragma once
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

// Colour and fade tweens of a sprite renderer, with the usual tween settings (delay, ease,
// completion); they take the start colour when their delay is over and die with the renderer.
TweenHandle TweenColor(SpriteRenderer* target, Color to, float seconds);
// Only the alpha changes.
TweenHandle TweenAlpha(SpriteRenderer* target, float to, float seconds);
