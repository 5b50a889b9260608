#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;
class DrawList;
class TextRenderer;
struct WorldView;

// The developer overlay (F1): outlines the world bounds of every enabled collider (triggers in
// another colour), marks the DebugMarkers points (placing-area points) with crosses, and lists the renderers under the pointer, front-most first, with their
// sorting layer and order, outlining their bounds.
class DevOverlay {
 public:
  bool visible = false;

  void Draw(SDL_Renderer* renderer, const WorldView& view, const DrawList& drawList, TextRenderer& text, int width,
            int height) const;
  // The overlay's list for a world point: "path  layer order" for each renderer whose bounds
  // hold it, front-most first.
  static std::vector<std::string> RenderersAt(const DrawList& drawList, Vector3 world);
};
