#pragma once
#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;
struct FontLibrary;

// Draws UI text with SDL2_ttf, in DejaVu Sans (regular and bold) from `fontFolder`. When those
// fonts are missing it logs one line and uses the first TrueType font found under
// `systemFonts`; with no font at all each character is drawn as an outlined box. Rendered
// lines are kept as textures while they stay in use.
class TextRenderer {
 public:
  static constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

  explicit TextRenderer(SDL_Renderer* renderer, const std::string& fontFolder = kDejaVuFolder,
                        const std::string& systemFonts = "/usr/share/fonts");
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Draws `text` inside `rect` (drawable pixels, y downwards), `pixelSize` pixels high, wrapped
  // at the rectangle's width, placed by `alignment` and tinted by `color`.
  void Draw(const std::string& text, const SDL_FRect& rect, float pixelSize, TextAlignment alignment, bool bold,
            Color color);
  // Call once a frame: frees texts not drawn for a while.
  void EndFrame();
  // The font file in use for regular text; empty when characters are drawn as boxes.
  const std::string& fontFile() const { return regularFile_; }

 private:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  TTF_Font* Font(int size, bool bold);
  void DrawBoxes(const std::string& text, const SDL_FRect& rect, float pixelSize, TextAlignment alignment,
                 Color color);

  SDL_Renderer* renderer_;
  std::string regularFile_, boldFile_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  const FontLibrary* library_ = nullptr;  // loaded with the first font
  std::unordered_map<std::string, Line> lines_;
  uint64_t frame_ = 0;
};
