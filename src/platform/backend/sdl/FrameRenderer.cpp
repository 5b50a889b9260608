#include "platform/backend/sdl/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/adview/TestAdvertView.h"
#include "platform/backend/sdl/FrameFingerprint.h"
#include "platform/core/Redraw.h"
#include "platform/render/ParticleSystem.h"

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Positions along one axis of a sliced (or, with two entries, a simple) quad grid, and the
// texture coordinates that go with them.
struct Axis {
  float at[4];
  float uv[4];
  int count;
};

Axis Simple(float min, float max, float uvMin, float uvMax) { return {{min, max}, {uvMin, uvMax}, 2}; }

// Edges of `lowBorder` and `highBorder` picture pixels (of `pixels` in all) keep their size of
// border / pixelsPerUnit units; when the drawn size is smaller than both edges they shrink
// together.
Axis Sliced(float min, float max, float lowBorder, float highBorder, float pixels, float pixelsPerUnit, bool mirror) {
  float low = lowBorder / pixelsPerUnit, high = highBorder / pixelsPerUnit, size = max - min;
  if (low + high > size && low + high > 0) {
    float k = size / (low + high);
    low *= k;
    high *= k;
  }
  Axis a{{min, min + low, max - high, max}, {0, lowBorder / pixels, 1 - highBorder / pixels, 1}, 4};
  if (mirror) {
    // The drawn low edge shows the picture's high edge.
    a.at[1] = min + high;
    a.at[2] = max - low;
    for (float& u : a.uv) u = 1 - u;
    a.uv[1] = 1 - highBorder / pixels;
    a.uv[2] = lowBorder / pixels;
  }
  return a;
}

// Drawn upright within half a pixel of its texture's size, a picture is drawn at that size, a hair
// over (the software renderer truncates sizes to whole pixels): so a picture at rest is copied
// pixel for pixel rather than scaled, which is sharper and, on the software renderer, neither
// scales it every frame nor, where it reaches past the target, scales it through a copy of it.
constexpr float kHair = 1.0f / 64;
bool NearPixels(float drawn, int pixels) { return std::abs(drawn - static_cast<float>(pixels)) < 0.5f; }

SDL_Point SizeOf(SDL_Texture* texture) {
  SDL_Point size{0, 0};
  SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
  return size;
}
}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const std::string& fontFolder, int rasterThreads)
    : renderer_(renderer), textures_(renderer, rasterThreads), text_(renderer, fontFolder) {}

SpriteBorder FrameRenderer::SliceBorder(const Sprite& sprite) {
  if (sprite.border != SpriteBorder{}) return sprite.border;
  float edge = std::min(sprite.pixelSize.x, sprite.pixelSize.y) * 0.25f;
  return {edge, edge, edge, edge};
}

void FrameRenderer::Draw() {
  Build();
  Submit();
}

void FrameRenderer::DrawOnce() {
  Build();
  once_ = true;
  Submit();
  once_ = false;
}

void FrameRenderer::Build() {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  view_ = WorldView::OfMainCamera(width_, height_);
  drawList_.Build();
  ui_ = UiDrawList::Build();
  gui_ = GUI::drawList();
  adverts_ = TestAdvertView::Build();
  builtPrint_ = FrameFingerprint(drawList_, ui_, gui_, adverts_, view_, width_, height_);
  builtRequests_ = Redraw::requests;
}

bool FrameRenderer::Changed() const {
  return !drawnOnce_ || builtPrint_ != drawnPrint_ || builtRequests_ != drawnRequests_;
}

void FrameRenderer::Submit() {
  drawnOnce_ = true;
  drawnPrint_ = builtPrint_;
  drawnRequests_ = builtRequests_;
  // A frame with pictures not yet rasterised (a scene's first) is drawn once to find them all,
  // they are rasterised side by side, and the frame is drawn again with them. A picture drawn
  // once rasterises each piece of art as it comes, holding one at a time.
  textures_.CollectMisses(!once_);
  DrawItems();
  textures_.CollectMisses(false);
  if (textures_.RasteriseMissed()) DrawItems();
  textures_.EndFrame();
  text_.EndFrame();
}

void FrameRenderer::DrawItems() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const DrawItem& item : drawList_.items()) {
    switch (item.kind) {
      case DrawKind::Sprite: DrawSprite(item); break;
      case DrawKind::Line: DrawLine(item); break;
      case DrawKind::Particles: DrawParticles(item); break;
    }
  }
  for (const UiDrawItem& item : ui_) DrawUi(item);
  for (const GuiDrawCommand& command : gui_) DrawGui(command);
  for (const UiDrawItem& item : adverts_) DrawUi(item);
  if (overlay.visible) overlay.Draw(renderer_, view_, drawList_, text_, width_, height_);
}

bool FrameRenderer::OnTarget(const SDL_FPoint* points, size_t count) const {
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (size_t i = 1; i < count; ++i) {
    minX = std::min(minX, points[i].x);
    maxX = std::max(maxX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  return maxX >= 0 && minX <= static_cast<float>(width_) && maxY >= 0 && minY <= static_cast<float>(height_);
}

void FrameRenderer::Emit(SDL_Texture* texture, Uint8 alpha) {
  // An opaque picture drawn at full alpha replaces what lies below: a copy, not a blend.
  if (texture && textures_.IsOpaque(texture))
    SDL_SetTextureBlendMode(texture, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
  if (oneUse_) {
    textures_.Free(oneUse_);  // SDL carries out the drawing queued with it first
    oneUse_ = nullptr;
  }
}

SDL_Texture* FrameRenderer::TextureOf(const Sprite& sprite, Vector2 scale) {
  if (once_ && TextureCache::IsVector(sprite)) {
    const SDL_Point size = textures_.RasterSize(sprite, scale);
    oneUse_ = textures_.RasterisePart(sprite, scale, {0, 0, size.x, size.y});
    if (oneUse_) return oneUse_;
  }
  return textures_.Get(sprite, scale);
}

SDL_Rect FrameRenderer::TexelsAround(float x0, float x1, float y0, float y1, SDL_Point size) {
  auto low = [](float at, int pixels) {
    return static_cast<int>(std::clamp(std::floor(at) - 1, 0.0f, static_cast<float>(pixels)));
  };
  auto high = [](float at, int pixels) {
    return static_cast<int>(std::clamp(std::ceil(at) + 1, 0.0f, static_cast<float>(pixels)));
  };
  const int left = low(x0, size.x), top = low(y0, size.y);
  return {left, top, high(x1, size.x) - left, high(y1, size.y) - top};
}

void FrameRenderer::DrawSprite(const DrawItem& item) {
  const Sprite& sprite = *item.sprite;
  const PlaneToPixels map = view_.Map(item.world);
  const SpriteRect& r = item.rect;
  SDL_FPoint corners[4] = {map.Apply(r.min.x, r.min.y), map.Apply(r.max.x, r.min.y), map.Apply(r.max.x, r.max.y),
                           map.Apply(r.min.x, r.max.y)};
  if (!OnTarget(corners, 4) || item.color.a <= 0) return;

  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
  const float s = std::max(map.scaleX(), map.scaleY()) / ppu;
  SDL_Texture* texture = nullptr;
  if (!item.sliced) {
    const bool once = once_ && TextureCache::IsVector(sprite);
    if (!once) texture = textures_.Get(sprite, s);
    const SDL_Point size = once ? textures_.RasterSize(sprite, {s, s}) : SizeOf(texture);
    const float w = r.max.x - r.min.x, h = r.max.y - r.min.y;
    const bool upright = map.b == 0 && map.c == 0;
    if (upright && NearPixels(std::abs(map.a) * w, size.x) && NearPixels(std::abs(map.d) * h, size.y)) {
      const SDL_FPoint topLeft{std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y)};
      DrawPixelForPixel(item, s, texture, size, topLeft, item.flipX != (map.a < 0), map.d > 0);
      return;
    }
  }
  if (!texture) texture = TextureOf(sprite, {s, s});
  // Texture v runs downwards from the picture's top, local y upwards from its bottom.
  Axis xs = Simple(r.min.x, r.max.x, item.flipX ? 1.0f : 0.0f, item.flipX ? 0.0f : 1.0f);
  Axis ys = Simple(r.min.y, r.max.y, 1, 0);
  if (item.sliced) {
    SpriteBorder b = SliceBorder(sprite);
    xs = Sliced(r.min.x, r.max.x, b.left, b.right, std::max(sprite.pixelSize.x, 1.0f), ppu, item.flipX);
    ys = Sliced(r.min.y, r.max.y, b.bottom, b.top, std::max(sprite.pixelSize.y, 1.0f), ppu, false);
    for (float& v : ys.uv) v = 1 - v;
  }
  const SDL_Color color = ToSdl(item.color);
  const int first = static_cast<int>(vertices_.size());
  // Rows from the top, each cell's corners from its top-left: SDL's software renderer
  // recognises an upright quad in that order and copies it as a fast blit.
  for (int j = ys.count - 1; j >= 0; --j)
    for (int i = 0; i < xs.count; ++i)
      vertices_.push_back({map.Apply(xs.at[i], ys.at[j]), color, {xs.uv[i], ys.uv[j]}});
  for (int j = 0; j + 1 < ys.count; ++j)
    for (int i = 0; i + 1 < xs.count; ++i) {
      int v00 = first + j * xs.count + i, v10 = v00 + 1, v01 = v00 + xs.count, v11 = v01 + 1;
      indices_.insert(indices_.end(), {v00, v10, v11, v00, v11, v01});
    }
  Emit(texture, color.a);
}

void FrameRenderer::DrawPixelForPixel(const DrawItem& item, float scale, SDL_Texture* texture, SDL_Point size,
                                      SDL_FPoint at, bool mirrorX, bool mirrorY) {
  // Texel columns and rows shown, counted from the picture's top-left corner on the target.
  SDL_Rect shown{0, 0, size.x, size.y};
  if (!texture) {
    shown = TexelsAround(-at.x, static_cast<float>(width_) - at.x, -at.y, static_cast<float>(height_) - at.y, size);
    const SDL_Rect part{mirrorX ? size.x - shown.x - shown.w : shown.x, mirrorY ? size.y - shown.y - shown.h : shown.y,
                        shown.w, shown.h};
    if (part.w > 0 && part.h > 0) texture = oneUse_ = textures_.RasterisePart(*item.sprite, {scale, scale}, part);
    if (!texture) {
      shown = {0, 0, size.x, size.y};
      texture = TextureOf(*item.sprite, {scale, scale});
    }
  }
  // Whole texels from the corner (adding whole numbers to it is exact), so the part of a picture
  // lands on the very pixels the whole of it would.
  const SDL_FRect to{at.x + static_cast<float>(shown.x), at.y + static_cast<float>(shown.y),
                     static_cast<float>(shown.w) + kHair, static_cast<float>(shown.h) + kHair};
  Rectangle(texture, to, {mirrorX ? 1.0f : 0.0f, mirrorY ? 1.0f : 0.0f, mirrorX ? -1.0f : 1.0f, mirrorY ? -1.0f : 1.0f},
            ToSdl(item.color));
}

void FrameRenderer::DrawLine(const DrawItem& item) {
  auto points = drawList_.VerticesOf(item);
  const size_t n = points.size();
  // Segment normals in world units; a segment of no length borrows its neighbour's.
  normals_.assign(n - 1, Vector2{});
  for (size_t i = 0; i + 1 < n; ++i) {
    Vector3 d = points[i + 1].position - points[i].position;
    float len = std::hypot(d.x, d.y);
    if (len > 1e-6f) normals_[i] = {-d.y / len, d.x / len};
    else if (i > 0) normals_[i] = normals_[i - 1];
  }
  for (size_t i = n - 1; i-- > 0;)
    if (normals_[i] == Vector2{} && i + 1 < n - 1) normals_[i] = normals_[i + 1];
  if (normals_[0] == Vector2{}) return;  // every point in one place

  const int first = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < n; ++i) {
    Vector2 before = normals_[i == 0 ? 0 : i - 1], after = normals_[std::min(i, n - 2)];
    Vector2 joint = before + after;
    float len = joint.magnitude();
    joint = len > 1e-6f ? joint * (1 / len) : after;
    // At a bend the offset grows (up to twice) so both segments keep their width. It is taken in
    // world units and then projected, so a stretched view keeps the width in world units.
    float half = points[i].width * 0.5f / std::max(joint.x * after.x + joint.y * after.y, 0.5f);
    Vector3 offset(joint * half);
    SDL_Color color = ToSdl(points[i].color);
    vertices_.push_back({view_.ToPixels(points[i].position + offset), color, {0, 0}});
    vertices_.push_back({view_.ToPixels(points[i].position - offset), color, {0, 0}});
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    int a = first + static_cast<int>(2 * i);
    indices_.insert(indices_.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
  }
  Emit(nullptr, 0);
}

void FrameRenderer::DrawParticles(const DrawItem& item) {
  float largest = 0;
  for (uint32_t i = 0; i < item.particleCount; ++i) largest = std::max(largest, item.particles[i].size);
  SDL_Texture* texture = textures_.Dot();
  if (item.sprite) {
    float pixels = std::max({item.sprite->pixelSize.x, item.sprite->pixelSize.y, 1.0f});
    texture = textures_.Get(*item.sprite, largest * std::max(view_.pixelsPerUnitX, view_.pixelsPerUnitY) / pixels);
  }
  for (uint32_t i = 0; i < item.particleCount; ++i) {
    const Particle& p = item.particles[i];
    SDL_FPoint c = view_.ToPixels(p.position);
    float hx = p.size * 0.5f * view_.pixelsPerUnitX, hy = p.size * 0.5f * view_.pixelsPerUnitY;
    Rectangle(texture, {c.x - hx, c.y - hy, 2 * hx, 2 * hy}, {0, 0, 1, 1}, ToSdl(p.color));
  }
}

void FrameRenderer::DrawUi(const UiDrawItem& item) {
  // UI rectangles count y upwards from the bottom of the screen.
  SDL_FRect to{item.rect.x, static_cast<float>(height_) - item.rect.y - item.rect.height, item.rect.width,
               item.rect.height};
  if (item.kind == UiDrawItem::Kind::Text) {
    text_.Draw(item.text, to, item.fontSize, item.alignment, item.bold, item.color);
    return;
  }
  if (to.w <= 0 || to.h <= 0 || item.color.a <= 0) return;
  if (item.sliced && item.sprite && item.sliceScale > 0) {
    DrawSlicedUi(item, to);
    return;
  }
  SDL_Texture* texture = textures_.White();
  if (item.sprite) {
    float sx = to.w / std::max(item.uv.width * item.sprite->pixelSize.x, 1e-3f);
    float sy = to.h / std::max(item.uv.height * item.sprite->pixelSize.y, 1e-3f);
    texture = TextureOf(*item.sprite, {sx, sy});
  }
  Rectangle(texture, to, {item.uv.x, 1 - item.uv.y - item.uv.height, item.uv.width, item.uv.height},
            ToSdl(item.color));
}

void FrameRenderer::DrawSlicedUi(const UiDrawItem& item, SDL_FRect to) {
  const Sprite& sprite = *item.sprite;
  const SpriteBorder b = SliceBorder(sprite);
  // Target pixels run downwards, as texture v does: the picture's top edge is the low one.
  const float perPixel = 1 / item.sliceScale;
  Axis xs = Sliced(to.x, to.x + to.w, b.left, b.right, std::max(sprite.pixelSize.x, 1.0f), perPixel, false);
  Axis ys = Sliced(to.y, to.y + to.h, b.top, b.bottom, std::max(sprite.pixelSize.y, 1.0f), perPixel, false);
  // On whole pixels: the software renderer copies each upright cell as a blit of whole pixels,
  // which would leave a seam between cells that meet inside a pixel.
  for (Axis* axis : {&xs, &ys})
    for (int i = 0; i < axis->count; ++i) axis->at[i] = std::round(axis->at[i]);
  SDL_Texture* texture = TextureOf(sprite, {item.sliceScale, item.sliceScale});
  const SDL_Color color = ToSdl(item.color);
  const int first = static_cast<int>(vertices_.size());
  for (int j = 0; j < ys.count; ++j)
    for (int i = 0; i < xs.count; ++i) vertices_.push_back({{xs.at[i], ys.at[j]}, color, {xs.uv[i], ys.uv[j]}});
  for (int j = 0; j + 1 < ys.count; ++j)
    for (int i = 0; i + 1 < xs.count; ++i) {
      int v00 = first + j * xs.count + i, v10 = v00 + 1, v01 = v00 + xs.count, v11 = v01 + 1;
      indices_.insert(indices_.end(), {v00, v10, v11, v00, v11, v01});
    }
  Emit(texture, color.a);
}

void FrameRenderer::DrawGui(const GuiDrawCommand& command) {
  const Rect& r = command.rect;
  if (r.width <= 0 || r.height <= 0 || command.color.a <= 0) return;
  const Sprite& sprite = *command.texture;
  SDL_Texture* texture =
      TextureOf(sprite, {r.width / std::max(sprite.pixelSize.x, 1.0f), r.height / std::max(sprite.pixelSize.y, 1.0f)});
  Rectangle(texture, {r.x, r.y, r.width, r.height}, {0, 0, 1, 1}, ToSdl(command.color));
}

void FrameRenderer::Rectangle(SDL_Texture* texture, SDL_FRect to, SDL_FRect uv, SDL_Color color) {
  if (uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1) {
    const SDL_Point size = SizeOf(texture);
    if (NearPixels(to.w, size.x) && NearPixels(to.h, size.y)) {
      to.w = static_cast<float>(size.x) + kHair;
      to.h = static_cast<float>(size.y) + kHair;
    }
  }
  const int first = static_cast<int>(vertices_.size());
  vertices_.push_back({{to.x, to.y}, color, {uv.x, uv.y}});
  vertices_.push_back({{to.x + to.w, to.y}, color, {uv.x + uv.w, uv.y}});
  vertices_.push_back({{to.x + to.w, to.y + to.h}, color, {uv.x + uv.w, uv.y + uv.h}});
  vertices_.push_back({{to.x, to.y + to.h}, color, {uv.x, uv.y + uv.h}});
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  Emit(texture, color.a);
}
