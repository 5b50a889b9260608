#include "platform/backend/sdl/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/backend/sdl/SvgRasterizer.h"
#include "platform/core/Debug.h"
#include "platform/render/Sprite.h"

namespace {
constexpr uint64_t kKeepFrames = 600;  // about ten seconds at 60 Hz
constexpr uint64_t kSweepEvery = 60;

bool IsSvg(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

std::string ReadAll(const std::string& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ok = static_cast<bool>(in);
  return bytes.str();
}

SDL_Surface* Plain(int size, SDL_Color color) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
  return s;
}

// A white disc with a one-pixel soft edge.
SDL_Surface* Disc(int size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      auto alpha = static_cast<Uint8>(std::clamp(r - d, 0.0f, 1.0f) * 255);
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, alpha);
    }
  }
  return s;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  int limit = std::min(info.max_texture_width, info.max_texture_height);
  maxSize_ = limit > 0 ? std::min(limit, 8192) : 4096;
  white_ = Upload(Plain(4, {255, 255, 255, 255}));
  magenta_ = Upload(Plain(4, {255, 0, 255, 255}));
  dot_ = Upload(Disc(64));
}

TextureCache::~TextureCache() {
  for (auto& [file, art] : art_)
    for (auto& r : art.rasters) SDL_DestroyTexture(r.texture);
  for (auto& [address, made] : pixelTextures_) SDL_DestroyTexture(made.texture);
  for (SDL_Texture* t : {white_, magenta_, dot_})
    if (t) SDL_DestroyTexture(t);
}

int TextureCache::StepOf(float scale) {
  return static_cast<int>(std::ceil(2 * std::log2(std::max(scale, 1.0f / 256)) - 1e-3f));
}

float TextureCache::ScaleOfStep(int step) { return std::exp2(static_cast<float>(step) * 0.5f); }

SDL_Texture* TextureCache::Get(const Sprite& sprite, float scale) {
  if (sprite.pixels) return FromPixels(sprite);
  if (sprite.file.empty()) return white_;
  Art& art = art_[sprite.file];
  if (art.failed) return magenta_;
  if (art.rasters.empty()) art.vector = IsSvg(sprite.file);
  int step = 0;
  if (art.vector) {
    float largest = std::max({sprite.pixelSize.x, sprite.pixelSize.y, 1.0f});
    step = std::min(StepOf(scale), StepOf(static_cast<float>(maxSize_) / largest));
  }
  // A texture up to two steps finer is good enough: shrinking sprites do not rasterise again.
  for (Raster& r : art.rasters)
    if (!art.vector || (r.step >= step && r.step <= step + 2)) {
      r.lastUsed = frame_;
      return r.texture;
    }
  SDL_Texture* texture = Rasterise(sprite, art, step);
  return texture ? texture : magenta_;
}

SDL_Texture* TextureCache::FromPixels(const Sprite& sprite) {
  PixelTexture& made = pixelTextures_[sprite.pixels.get()];
  if (made.pixels.lock() == sprite.pixels) {
    made.lastUsed = frame_;
    return made.texture ? made.texture : magenta_;
  }
  if (made.texture) SDL_DestroyTexture(made.texture);  // the address was reused by other pixels
  const int w = static_cast<int>(sprite.pixelSize.x), h = static_cast<int>(sprite.pixelSize.y);
  // The surface only borrows the pixels; the texture gets its own copy.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite.pixels->data()), w, h, 32,
                                                            w * 4, SDL_PIXELFORMAT_RGBA32);
  made = {sprite.pixels, Upload(surface), frame_};
  if (!made.texture) {
    Debug::Log("Picture '" + sprite.name + "' could not be drawn (" + SDL_GetError() + "): it shows as a magenta square");
    return magenta_;
  }
  ++rasterCount_;
  return made.texture;
}

SDL_Texture* TextureCache::Rasterise(const Sprite& sprite, Art& art, int step) {
  SDL_Surface* surface = nullptr;
  if (art.vector) {
    float s = ScaleOfStep(step);
    int w = std::max(1, static_cast<int>(std::ceil(sprite.pixelSize.x * s)));
    int h = std::max(1, static_cast<int>(std::ceil(sprite.pixelSize.y * s)));
    bool read = false;
    std::string svg = ReadAll(sprite.file, read);
    std::string error = "the file cannot be read";
    if (read) surface = RasteriseSvg(svg, std::min(w, maxSize_), std::min(h, maxSize_), error);
    if (!surface) SDL_SetError("%s", error.c_str());
  } else {
    surface = IMG_Load(sprite.file.c_str());
  }
  SDL_Texture* texture = surface ? Upload(surface) : nullptr;
  if (!texture) {
    Debug::Log("Art " + sprite.file + " could not be drawn (" + SDL_GetError() + "): it shows as a magenta square");
    art.failed = true;
    return nullptr;
  }
  ++rasterCount_;
  Raster raster{step, texture, frame_};
  auto at = std::find_if(art.rasters.begin(), art.rasters.end(), [&](const Raster& r) { return r.step > step; });
  art.rasters.insert(at, raster);
  return texture;
}

SDL_Texture* TextureCache::Upload(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void TextureCache::EndFrame() {
  if (++frame_ % kSweepEvery != 0) return;
  for (auto& [file, art] : art_)
    std::erase_if(art.rasters, [&](const Raster& r) {
      if (r.lastUsed + kKeepFrames >= frame_) return false;
      SDL_DestroyTexture(r.texture);
      return true;
    });
  std::erase_if(pixelTextures_, [&](const auto& entry) {
    if (entry.second.lastUsed + kKeepFrames >= frame_ && !entry.second.pixels.expired()) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}
