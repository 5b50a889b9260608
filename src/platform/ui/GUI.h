#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ProcessValue.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Rect.h"

// One picture of the immediate-mode GUI. Its rectangle is in GUI coordinates: screen pixels with
// (0, 0) at the top-left corner and y downwards.
struct GuiDrawCommand {
  Rect rect;
  std::shared_ptr<Sprite> texture;  // stretched over rect; whiteTexture() is a plain white square
  Color color;                      // multiplies the texture
  int depth = 0;
};

// The immediate-mode GUI: components draw from OnGUI, which the engine calls twice a frame (a
// layout pass, then a repaint pass). Drawing records a command in the repaint pass only, so a
// picture appears once per frame; the backend draws this frame's commands over the world and
// every canvas. The commands, `color` and `depth` start afresh every frame (white, depth 0);
// within a frame they carry over from one OnGUI call and pass to the next.
class GUI {
 public:
  static inline ProcessValue<Color> color{Color::white()};
  // Lower depths draw in front; equal depths in the order drawn.
  static inline ProcessValue<int> depth{0};

  // Draws `texture` stretched over `rect` (GUI coordinates) with the current color and depth.
  // Nothing is drawn for a null texture or outside the repaint pass.
  static void DrawTexture(Rect rect, const std::shared_ptr<Sprite>& texture);

  // This frame's commands back to front (decreasing depth, then in the order drawn).
  static std::vector<GuiDrawCommand> drawList();
  // The frame's GUI steps (engine/Engine.h): BeginFrame clears this frame's commands, colour and
  // depth; RunPasses calls OnGUI of every active and enabled component twice, layout then repaint.
  static void BeginFrame();
  static void RunPasses();

  // A built-in plain white texture (a sprite without a file), for full-screen fades.
  static const std::shared_ptr<Sprite>& whiteTexture();
};
