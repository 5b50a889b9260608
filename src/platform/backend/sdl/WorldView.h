#pragma once
#include <SDL2/SDL_rect.h>

#include <cmath>

#include "platform/core/Math.h"

// A 2D affine map from an object's local plane (z = 0) to drawable pixels.
struct PlaneToPixels {
  float a, b, c, d, tx, ty;  // x' = a x + c y + tx, y' = b x + d y + ty
  SDL_FPoint Apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  // Pixels per local unit along the local x and y axes.
  float scaleX() const { return std::hypot(a, b); }
  float scaleY() const { return std::hypot(c, d); }
};

// How world units map to the drawable's pixels (y downwards, as SDL draws) through a camera:
// the camera's 2 × orthographicSize units of height and its aspect's width fit the drawable whole
// and unstretched, centred (Camera::pixelsPerUnit), exactly as the camera's own screen
// conversions count (they use y upwards; the flip is the only difference).
struct WorldView {
  float pixelsPerUnitX = 72, pixelsPerUnitY = 72;
  float originX = 0, originY = 0;  // drawable pixel of the world origin

  static WorldView Of(Vector3 centre, float orthographicSize, float aspect, int width, int height);
  // Through the main camera; without one, a view of 10 units high centred on the origin.
  static WorldView OfMainCamera(int width, int height);

  SDL_FPoint ToPixels(Vector3 world) const {
    return {originX + world.x * pixelsPerUnitX, originY - world.y * pixelsPerUnitY};
  }
  Vector3 ToWorld(SDL_FPoint pixel) const {
    return {(pixel.x - originX) / pixelsPerUnitX, (originY - pixel.y) / pixelsPerUnitY, 0};
  }
  // The map of the local plane of an object with local-to-world matrix `world`.
  PlaneToPixels Map(const Matrix4x4& world) const {
    return {pixelsPerUnitX * world.m[0][0],  -pixelsPerUnitY * world.m[0][1],
            pixelsPerUnitX * world.m[1][0],  -pixelsPerUnitY * world.m[1][1],
            originX + pixelsPerUnitX * world.m[3][0], originY - pixelsPerUnitY * world.m[3][1]};
  }
};
