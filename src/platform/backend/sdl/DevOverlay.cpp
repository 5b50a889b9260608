/*
 * Draws developer markings over a finished frame: collider outlines, marker crosses, then the
 * outlines and list of the renderers under the pointer. World positions go through the frame's
 * WorldView, so the markings line up with the picture. The outlines and the text list test the
 * same world point against the same draw list, so they agree.
 */
#include "platform/backend/sdl/DevOverlay.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/backend/sdl/TextRenderer.h"
#include "platform/backend/sdl/WorldView.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/DebugMarkers.h"
#include "platform/render/DrawList.h"

namespace {
SDL_FRect PixelRect(const WorldView& view, const Bounds& b) {
  // World y runs up and pixel y down, so the corners are sorted again to keep the width and height
  // from going negative.
  SDL_FPoint lo = view.ToPixels(b.min()), hi = view.ToPixels(b.max());
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}
}  // namespace

std::vector<std::string> DevOverlay::RenderersAt(const DrawList& drawList, Vector3 world) {
  std::vector<std::string> lines;
  const auto& items = drawList.items();
  // Later items are painted over earlier ones, so walking backwards gives the front-most first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const Renderer* r = it->renderer;
    if (!r->bounds().Contains(world)) continue;
    lines.push_back(r->gameObject()->path() + "  " + r->sortingLayerName + " " + std::to_string(r->sortingOrder));
  }
  return lines;
}

void DevOverlay::Draw(SDL_Renderer* renderer, const WorldView& view, const DrawList& drawList, TextRenderer& text,
                      int width, int height) const {
  // Lets the frame show through the text panel, which is filled at alpha 160.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (const Collider2D* c : GameObject::FindObjectsOfType<Collider2D>()) {
    if (!c->enabled()) continue;
    SDL_FRect r = PixelRect(view, c->bounds());
    if (c->isTrigger) SDL_SetRenderDrawColor(renderer, 0, 220, 255, 255);
    else SDL_SetRenderDrawColor(renderer, 60, 255, 60, 255);
    SDL_RenderDrawRectF(renderer, &r);
  }

  SDL_SetRenderDrawColor(renderer, 255, 60, 200, 255);
  for (Vector3 point : DebugMarkers::Collect()) {
    SDL_FPoint p = view.ToPixels(point);
    // In pixels, so a cross keeps its size at any zoom.
    constexpr float arm = 6;
    SDL_RenderDrawLineF(renderer, p.x - arm, p.y - arm, p.x + arm, p.y + arm);
    SDL_RenderDrawLineF(renderer, p.x - arm, p.y + arm, p.x + arm, p.y - arm);
  }

  Vector3 mouse = Input::mousePosition();
  // The mouse's y counts from the bottom: in a window 720 high, 700 becomes pixel row 20.
  Vector3 pointer = view.ToWorld({mouse.x, static_cast<float>(height) - mouse.y});
  SDL_SetRenderDrawColor(renderer, 255, 230, 0, 255);
  for (const DrawItem& item : drawList.items())
    if (Bounds b = item.renderer->bounds(); b.Contains(pointer)) {
      SDL_FRect r = PixelRect(view, b);
      SDL_RenderDrawRectF(renderer, &r);
    }

  std::vector<std::string> lines = RenderersAt(drawList, pointer);
  if (lines.empty()) return;
  // At height 1080 the text is 21.6 pixels with rows 27 apart; below 700 it stays at 14.
  float size = std::max(14.0f, static_cast<float>(height) / 50), lineHeight = size * 1.25f;
  SDL_FRect panel{0, 0, static_cast<float>(width) * 0.5f, lineHeight * static_cast<float>(lines.size()) + size * 0.5f};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 160);
  SDL_RenderFillRectF(renderer, &panel);
  for (size_t i = 0; i < lines.size(); ++i) {
    SDL_FRect row{size * 0.25f, size * 0.25f + lineHeight * static_cast<float>(i), panel.w - size * 0.5f, lineHeight};
    text.Draw(lines[i], row, size, TextAlignment::UpperLeft, false, Color::white());
  }
}
