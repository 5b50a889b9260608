#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

class Graphic;

// Colour animations of UI images and texts, as Tween's other kinds: scaled time, start value
// taken when the delay is over, OutQuad unless told otherwise, dropped with the graphic.
TweenHandle TweenColor(Graphic* target, Color to, float seconds);
// Animates only the alpha of the graphic's colour (red, green and blue are left as they are).
TweenHandle TweenAlpha(Graphic* target, float alpha, float seconds);
