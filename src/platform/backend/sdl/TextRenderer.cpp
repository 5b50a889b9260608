/*
 * Draws text as cached textures, or as outlined boxes when no font can be used. Draw gets a font
 * for the size and weight, renders the wrapped text once in white, and afterwards only tints and
 * places that texture. Fonts stay open until destruction, while EndFrame counts frames and drops
 * textures that have gone unused. It must be called once per frame, or the cache only grows.
 */
#include "platform/backend/sdl/TextRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/backend/sdl/FontLibrary.h"
#include "platform/core/Debug.h"

namespace {
// Both are in frames. Together they let an unused texture live for 121 to 180 frames after its
// last use.
constexpr uint64_t kKeepFrames = 120;
constexpr uint64_t kSweepEvery = 60;

bool Exists(const std::string& path) {
  // The error_code overload makes an unreadable path count as absent instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The first TrueType font under `folder`, in path order.
std::string AnyFontIn(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string ext = it->path().extension().string();
    if (ext == ".ttf" || ext == ".TTF") found.push_back(it->path().string());
  }
  // Directory order is unspecified; sorting makes the same set of fonts give the same choice on
  // each run.
  std::sort(found.begin(), found.end());
  return found.empty() ? std::string() : found.front();
}

int Column(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// The spare room is multiplied by 0, a half or 1. Text 80 wide in a rect 200 wide starts 0, 60 or
// 120 in. Text larger than the rect has negative spare room, so it spills out on the side away
// from its alignment, or on both when centred.
SDL_FPoint Place(const SDL_FRect& rect, float w, float h, TextAlignment a) {
  return {rect.x + (rect.w - w) * 0.5f * static_cast<float>(Column(a)),
          rect.y + (rect.h - h) * 0.5f * static_cast<float>(Row(a))};
}

// Adding 0.5 rounds to nearest before the cast cuts the fraction: 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const std::string& fontFolder, const std::string& systemFonts)
    : renderer_(renderer) {
  std::string regular = fontFolder + "/DejaVuSans.ttf", bold = fontFolder + "/DejaVuSans-Bold.ttf";
  if (Exists(regular)) {
    regularFile_ = regular;
    // Without a bold file, bold text uses the regular face.
    boldFile_ = Exists(bold) ? bold : regular;
    return;
  }
  regularFile_ = boldFile_ = AnyFontIn(systemFonts);
  Debug::Log("Font " + regular + " is missing: text is drawn " +
             (regularFile_.empty() ? std::string("as boxes") : "with " + regularFile_));
}

TextRenderer::~TextRenderer() {
  for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
  for (auto& [key, font] : fonts_)
    if (font) library_->close_font(font);
}

TTF_Font* TextRenderer::Font(int size, bool bold) {
  auto key = std::make_pair(size, bold);
  // A stored null is an answer too: a size that failed once is not tried again.
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (!library_ && !regularFile_.empty()) {
    std::string error;
    library_ = FontLibrary::Get(error);
    if (!library_) {
      Debug::Log("Fonts cannot be drawn (" + error + "): text is drawn as boxes");
      // Empty names switch off further opening, so the failure is logged once and new sizes go
      // straight to boxes.
      regularFile_.clear();
      boldFile_.clear();
    }
  }
  TTF_Font* font =
      regularFile_.empty() ? nullptr : library_->open_font((bold ? boldFile_ : regularFile_).c_str(), size);
  if (!font && !regularFile_.empty()) {
    Debug::Log("Font " + (bold ? boldFile_ : regularFile_) + " could not be opened (" + TTF_GetError() +
               "): text is drawn as boxes");
    // One failed file ends opening for both weights; fonts already in fonts_ keep working.
    regularFile_.clear();
    boldFile_.clear();
  }
  fonts_[key] = font;
  return font;
}

void TextRenderer::Draw(const std::string& text, const SDL_FRect& rect, float pixelSize, TextAlignment alignment,
                        bool bold, Color color) {
  if (text.empty() || pixelSize < 1 || color.a <= 0) return;
  int size = static_cast<int>(std::lround(pixelSize));
  TTF_Font* font = Font(size, bold);
  if (!font) {
    DrawBoxes(text, rect, static_cast<float>(size), alignment, color);
    return;
  }
  // SDL_ttf takes a wrap width of 0 to mean breaking at newlines only, so a very narrow rect still
  // passes 1.
  int wrap = std::max(1, static_cast<int>(rect.w));
  // The key holds what is baked into the texture: text, size, weight, wrap width and horizontal
  // alignment. Bold "Hi" at size 24, centred in a width of 300, gives "Hi", a zero byte, then
  // "24b300/1". Colour and vertical alignment are applied while drawing, so changing them reuses
  // the texture.
  std::string key = text;
  key.push_back('\0');
  key += std::to_string(size) + (bold ? "b" : "r") + std::to_string(wrap) + "/" + std::to_string(Column(alignment));
  Line& line = lines_[key];
  if (!line.texture) {
    static const int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    // The alignment is a setting of the font, which other texts share, so it is set before each
    // rendering.
    library_->set_font_wrapped_align(font, kWrapAlign[Column(alignment)]);
    // White is neutral under the colour modulation below, so one texture serves any tint.
    SDL_Surface* surface = library_->render_utf8_blended_wrapped(font, text.c_str(), {255, 255, 255, 255}, wrap);
    if (!surface) {
      // The lookup above already added an empty entry. Removing it keeps textureless lines out of
      // the cache, and the next Draw tries again.
      lines_.erase(key);
      return;
    }
    line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    line.width = surface->w;
    line.height = surface->h;
    SDL_FreeSurface(surface);
    if (!line.texture) {
      lines_.erase(key);
      return;
    }
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
  }
  line.lastUsed = frame_;
  SDL_FPoint at = Place(rect, static_cast<float>(line.width), static_cast<float>(line.height), alignment);
  SDL_FRect to{at.x, at.y, static_cast<float>(line.width), static_cast<float>(line.height)};
  SDL_SetTextureColorMod(line.texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(line.texture, Byte(color.a));
  SDL_RenderCopyF(renderer_, line.texture, nullptr, &to);
}

void TextRenderer::DrawBoxes(const std::string& text, const SDL_FRect& rect, float pixelSize, TextAlignment alignment,
                             Color color) {
  std::vector<int> lineLengths{0};
  std::set<std::pair<size_t, int>> spaces;  // (line, character) of blanks, which get no box
  for (unsigned char c : text) {
    if (c == '\n') {
      lineLengths.push_back(0);
    } else if ((c & 0xC0) != 0x80) {
      // UTF-8 continuation bytes were passed over, so a two-byte letter counts as one character
      // and gets one box.
      if (c == ' ') spaces.insert({lineLengths.size() - 1, lineLengths.back()});
      ++lineLengths.back();
    }
  }
  float advance = pixelSize * 0.6f, lineHeight = pixelSize * 1.2f;
  float height = lineHeight * static_cast<float>(lineLengths.size());
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (size_t i = 0; i < lineLengths.size(); ++i) {
    float width = advance * static_cast<float>(lineLengths[i]);
    // Each line is aligned by its own width but by the height of the whole block, so at.y is the
    // top of the block and the line's offset is added below.
    SDL_FPoint at = Place(rect, width, height, alignment);
    for (int k = 0; k < lineLengths[i]; ++k) {
      if (spaces.count({i, k})) continue;
      SDL_FRect box{at.x + advance * static_cast<float>(k) + pixelSize * 0.05f,
                    at.y + lineHeight * static_cast<float>(i) + pixelSize * 0.2f, pixelSize * 0.5f, pixelSize * 0.8f};
      SDL_RenderDrawRectF(renderer_, &box);
    }
  }
}

void TextRenderer::EndFrame() {
  if (++frame_ % kSweepEvery != 0) return;
  std::erase_if(lines_, [&](auto& entry) {
    // At the sweep of frame 180, a line last used in frame 60 stays (60 + 120 = 180) and one from
    // frame 59 goes.
    if (entry.second.lastUsed + kKeepFrames >= frame_) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}
