#pragma once
#include <SDL2/SDL_render.h>

#include <string>
#include <vector>

#include "platform/backend/sdl/DevOverlay.h"
#include "platform/backend/sdl/TextRenderer.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/backend/sdl/WorldView.h"
#include "platform/render/DrawList.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UiDrawList.h"

// Draws a frame of the game into an SDL renderer's target, the same way for the window and for
// offscreen pictures: the world's draw list back to front (sprites, sliced sprites and body pieces
// as textured quads whose corners go through the world matrix and the camera, which covers
// rotation, the squash of a turn about the vertical axis, flips and non-uniform scale; lines;
// particles), then the UI canvases, then the immediate-mode GUI (so the screen fader lies over
// the game), then the stand-in networks' test adverts (over everything of the game, as a
// network's own view is), then the developer overlay when it is on.
class FrameRenderer {
 public:
  // `rasterThreads` threads rasterise a frame's new pictures side by side (more threads start
  // sooner and hold more memory meanwhile).
  explicit FrameRenderer(SDL_Renderer* renderer, const std::string& fontFolder = TextRenderer::kDejaVuFolder,
                         int rasterThreads = 1);
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Build, then Submit. Run in the engine's Draw phase, when this frame's lists are complete.
  void Draw();
  // Draws as Draw does a frame drawn once (a single picture), holding one piece of art at a time:
  // each SVG is rasterised as Draw would rasterise it, only for the part on the target where it
  // is copied pixel for pixel, and freed once drawn. The cache's textures are neither used for
  // SVGs nor added to.
  void DrawOnce();
  // Gathers this frame's world, UI and GUI lists and the camera's view of the target.
  void Build();
  // Clears the target and issues the drawing of what Build gathered.
  void Submit();
  // Whether the frame Build gathered may look different from the last one Submit drew: a redraw
  // was requested since (platform/core/Redraw.h), or a list, the camera's view or the target's
  // size changed. The window draws and presents only such frames.
  bool Changed() const;

  DevOverlay overlay;  // F1
  const WorldView& view() const { return view_; }
  const DrawList& drawList() const { return drawList_; }
  TextureCache& textures() { return textures_; }

  // Edge widths, in picture pixels, kept unstretched by a sliced sprite: its own border, or a
  // quarter of its shorter side on every edge when it has none.
  static SpriteBorder SliceBorder(const Sprite& sprite);

 private:
  void DrawItems();
  void DrawSprite(const DrawItem& item);
  void DrawLine(const DrawItem& item);
  void DrawParticles(const DrawItem& item);
  void DrawUi(const UiDrawItem& item);
  // A sliced UI image (UiDrawItem::sliced) as one grid of quads; `to` in target pixels.
  void DrawSlicedUi(const UiDrawItem& item, SDL_FRect to);
  void DrawGui(const GuiDrawCommand& command);
  // An axis-aligned quad in target pixels (y downwards), v from the top of the texture.
  void Rectangle(SDL_Texture* texture, SDL_FRect to, SDL_FRect uv, SDL_Color color);
  // Issues the triangles gathered in vertices_ and indices_, tinted with `alpha` (an opaque
  // texture at 255 is copied without blending). One call per picture: SDL's software renderer
  // copies a lone upright quad as a fast blit (a batch of them it does not), and the hardware
  // renderers batch the calls themselves.
  void Emit(SDL_Texture* texture, Uint8 alpha);
  // The texture of `sprite` at `scale`: the cache's, or in DrawOnce the whole picture for this
  // one use (freed by Emit).
  SDL_Texture* TextureOf(const Sprite& sprite, Vector2 scale);
  // An upright sprite drawn within half a pixel of `size`, its texture's size: copied pixel for
  // pixel from `at`, its top-left corner on the target, mirrored as asked. `texture` is the
  // cache's, or null in DrawOnce: then only the part on the target is rasterised (at `scale`),
  // for this one use, and drawn on the very pixels the whole picture would cover.
  void DrawPixelForPixel(const DrawItem& item, float scale, SDL_Texture* texture, SDL_Point size, SDL_FPoint at,
                         bool mirrorX, bool mirrorY);
  // The texels of a picture of `size` texels from x0 to x1 and y0 to y1, with one more all round
  // (which the smoothing of the texels at the edge reads), within the picture.
  static SDL_Rect TexelsAround(float x0, float x1, float y0, float y1, SDL_Point size);
  bool OnTarget(const SDL_FPoint* points, size_t count) const;

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextRenderer text_;
  DrawList drawList_;
  std::vector<UiDrawItem> ui_;
  std::vector<GuiDrawCommand> gui_;
  std::vector<UiDrawItem> adverts_;
  WorldView view_;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vector2> normals_;  // of the line being drawn
  uint64_t builtPrint_ = 0, drawnPrint_ = 0;        // FrameFingerprint of the lists
  uint64_t builtRequests_ = 0, drawnRequests_ = 0;  // Redraw::requests
  bool drawnOnce_ = false;
  bool once_ = false;              // in DrawOnce
  SDL_Texture* oneUse_ = nullptr;  // the art of the draw being issued, in DrawOnce
};
