/*
 * Turns sprites into SDL textures and keeps them by art file or by the address of their run-time
 * pixels. Get answers from a kept raster when one is fine enough; otherwise it rasterises at once
 * or, while collecting, notes an SVG for RasteriseMissed. That method locks the textures on its
 * own thread, draws bands of rows on several threads, then unlocks and keeps the results. Finished
 * textures that need no blending are recorded in opaque_, so code that destroys one while the
 * cache lives must also erase it there. EndFrame advances the frame number by which textures age.
 */
#include "platform/backend/sdl/TextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/backend/sdl/SvgLibrary.h"
#include "platform/backend/sdl/SvgRasterizer.h"
#include "platform/core/Debug.h"
#include "platform/net/ImageLibrary.h"
#include "platform/render/Sprite.h"

namespace {
constexpr uint64_t kKeepFrames = 600;  // about ten seconds at 60 Hz
// A raster goes at the first sweep past its limit: last used in frame 0, it survives the sweep at
// 600 and is freed at 660.
constexpr uint64_t kSweepEvery = 60;
// A picture is drawn in bands of about this many pixels, each on a thread of its own.
constexpr long long kBandPixels = 256 * 1024;

// The length is checked first because size() - 4 is unsigned and would wrap round on a shorter
// name.
bool IsSvg(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".svg";
}

// `ok` reflects the input stream, which fails when the file cannot be opened. An empty file counts
// as read, since inserting an empty buffer marks `bytes` as failed, not `in`.
std::string ReadAll(const std::string& file, bool& ok) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ok = static_cast<bool>(in);
  return bytes.str();
}

// False is the cautious answer, costing only blending, so alpha surfaces that are not four bytes a
// pixel or that need locking get it without a scan.
bool IsOpaqueSurface(SDL_Surface* s) {
  if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format)) return !SDL_HasColorKey(s);
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  const Uint32 mask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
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
      // Distance is taken from the pixel's centre. At size 64, pixel (0, 31) lies 31.504 from the
      // middle, so r - d is 0.496 and its alpha 126; a pixel near the middle clamps to 255.
      float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      auto alpha = static_cast<Uint8>(std::clamp(r - d, 0.0f, 1.0f) * 255);
      row[x] = SDL_MapRGBA(s->format, 255, 255, 255, alpha);
    }
  }
  return s;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, int rasterThreads)
    : renderer_(renderer), rasterThreads_(std::max(1, rasterThreads)), libraryLoader_([] {
        std::string error;  // a missing library is reported by the first picture that needs it
        SvgLibrary::Get(error);
      }) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  int limit = std::min(info.max_texture_width, info.max_texture_height);
  // A limit of 0 means that the size is unknown, and 4096 is used; a renderer offering 16384 is
  // held to 8192.
  maxSize_ = limit > 0 ? std::min(limit, 8192) : 4096;
  white_ = Upload(Plain(4, {255, 255, 255, 255}));
  magenta_ = Upload(Plain(4, {255, 0, 255, 255}));
  dot_ = Upload(Disc(64));
}

TextureCache::~TextureCache() {
  // Destroying a thread that is still joinable ends the program, so the loader is joined first.
  // The renderer must still exist here, because SDL destroys a renderer's textures along with it.
  libraryLoader_.join();
  for (auto& [file, art] : art_)
    for (auto& r : art.rasters) SDL_DestroyTexture(r.texture);
  for (auto& [address, made] : pixelTextures_) SDL_DestroyTexture(made.texture);
  for (SDL_Texture* t : {white_, magenta_, dot_})
    if (t) SDL_DestroyTexture(t);
}

// Step n stands for the scale 2^(n/2), rounded up: 1.5 gives 1.17, hence step 2, which is scale 2.
// The small subtraction keeps a scale already on a step from being pushed to the next by float
// error.
int TextureCache::StepOf(float scale) {
  return static_cast<int>(std::ceil(2 * std::log2(std::max(scale, 1.0f / 256)) - 1e-3f));
}

float TextureCache::ScaleOfStep(int step) { return std::exp2(static_cast<float>(step) * 0.5f); }

bool TextureCache::IsVector(const Sprite& sprite) { return !sprite.pixels && IsSvg(sprite.file); }

// Each axis is limited on its own. With maxSize_ 4096, a picture 1000 pixels wide is held to scale
// 4.096 across, whatever its scale upwards.
Vector2 TextureCache::Needed(const Sprite& sprite, Vector2 scale) const {
  auto within = [this](float s, float pixels) {
    return std::clamp(s, 1.0f / 256, static_cast<float>(maxSize_) / std::max(pixels, 1.0f));
  };
  return {within(scale.x, sprite.pixelSize.x), within(scale.y, sprite.pixelSize.y)};
}

SDL_Point TextureCache::RasterSize(const Sprite& sprite, Vector2 scale) const {
  const Vector2 s = Needed(sprite, scale);
  auto pixels = [this](float v) { return std::clamp(static_cast<int>(std::lround(v)), 1, maxSize_); };
  return {pixels(sprite.pixelSize.x * s.x), pixels(sprite.pixelSize.y * s.y)};
}

SDL_Texture* TextureCache::Get(const Sprite& sprite, Vector2 scale) {
  if (sprite.pixels) return FromPixels(sprite);
  if (sprite.file.empty()) return white_;
  // References into an unordered_map survive later insertions and these entries are not erased, so
  // a noted job can hold the address of its Art.
  Art& art = art_[sprite.file];
  if (art.failed) return magenta_;
  if (art.rasters.empty()) art.vector = IsSvg(sprite.file);
  Vector2 needed{1, 1};
  if (art.vector) needed = Needed(sprite, scale);
  // A texture up to an octave finer is good enough: shrinking sprites do not rasterise again.
  auto fine = [](float have, float want) { return have >= want * 0.999f && have <= want * 2.001f; };
  // Rasters are sorted by area, so the first match is the one with the fewest pixels. A wanted
  // scale of 1.5 accepts about 1.5 to 3 on each axis; a PNG's single raster serves any scale.
  for (Raster& r : art.rasters)
    if (!art.vector || (fine(r.scale.x, needed.x) && fine(r.scale.y, needed.y))) {
      r.lastUsed = frame_;
      return r.texture;
    }
  auto step = [](float s) { return std::min(ScaleOfStep(StepOf(s)), s * 2); };
  // With a raster at 1 already kept, a request for 1.5 is made at 2, which then serves growth up
  // to 2.
  if (art.vector && !art.rasters.empty()) needed = {step(needed.x), step(needed.y)};
  if (collecting_ && art.vector) {
    // One job per file: requests for {1, 3} and {2, 1} merge into {2, 3}, which is large enough
    // for both. The job keeps the sprite's address, so the sprite must live until RasteriseMissed
    // has run.
    auto noted = std::find_if(missed_.begin(), missed_.end(), [&](const VectorJob& job) { return job.art == &art; });
    if (noted == missed_.end()) missed_.emplace_back(&sprite, &art, needed);
    else noted->scale = {std::max(noted->scale.x, needed.x), std::max(noted->scale.y, needed.y)};
    return magenta_;
  }
  SDL_Texture* texture = Rasterise(sprite, art, needed);
  return texture ? texture : magenta_;
}

// A failure here does not mark the art as failed; that is left to Get, which also logs it.
SDL_Texture* TextureCache::RasterisePart(const Sprite& sprite, Vector2 scale, SDL_Rect part) {
  if (!IsVector(sprite)) return nullptr;
  if (auto known = art_.find(sprite.file); known != art_.end() && known->second.failed) return nullptr;
  SDL_Texture* texture = RasteriseVector(sprite, RasterSize(sprite, scale), part);
  if (texture) ++rasterCount_;
  return texture;
}

void TextureCache::Free(SDL_Texture* part) {
  // SDL may give a later texture the same address, and a stale entry would make IsOpaque true for
  // it.
  opaque_.erase(part);
  SDL_DestroyTexture(part);
}

SDL_Texture* TextureCache::FromPixels(const Sprite& sprite) {
  PixelTexture& made = pixelTextures_[sprite.pixels.get()];
  // The address alone proves nothing once the pixels are freed, so the weak pointer must still
  // lead to the same live vector. A failed upload also matches here and gives magenta without
  // another try.
  if (made.pixels.lock() == sprite.pixels) {
    made.lastUsed = frame_;
    return made.texture ? made.texture : magenta_;
  }
  if (made.texture) {  // the address was reused by other pixels
    opaque_.erase(made.texture);
    SDL_DestroyTexture(made.texture);
  }
  // Rows are packed at four bytes a pixel, so the vector must hold w × h × 4 bytes: 1024 for a 16
  // × 16 sprite.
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

SDL_Texture* TextureCache::Rasterise(const Sprite& sprite, Art& art, Vector2 s) {
  if (!art.vector) {
    std::string error;
    const ImageLibrary* image = ImageLibrary::Get(error);
    // Keep logs SDL's error text, so the library's own message is put there.
    if (!image) SDL_SetError("%s", error.c_str());
    return Keep(sprite, art, s, image ? Upload(image->load(sprite.file.c_str())) : nullptr);
  }
  const SDL_Point size = RasterSize(sprite, s);
  return Keep(sprite, art, s, RasteriseVector(sprite, size, {0, 0, size.x, size.y}));
}

bool TextureCache::RasteriseMissed() {
  if (missed_.empty()) return false;
  std::vector<VectorJob> jobs = std::move(missed_);
  missed_.clear();
  // These pointers lead into `jobs` and their bands, so neither may be resized until the helpers
  // have joined.
  std::vector<std::pair<VectorJob*, VectorJob::Band*>> work;
  for (VectorJob& job : jobs) {  // SDL's textures are the game thread's alone: all locked here
    job.size = RasterSize(*job.sprite, job.scale);
    job.part = {0, 0, job.size.x, job.size.y};
    const long long pixels = static_cast<long long>(job.size.x) * job.size.y;
    // A 1024 × 1024 picture makes 4 bands if there are that many threads, a 300 × 300 one just 1.
    // A job that fails to lock adds no work, but still reaches Keep below, which logs it.
    if (!Lock(job, static_cast<int>(std::clamp<long long>(pixels / kBandPixels, 1, rasterThreads_)))) continue;
    for (VectorJob::Band& band : job.bands) work.emplace_back(&job, &band);
  }
  // The largest first, so that no thread is left with a large band while the others idle.
  std::sort(work.begin(), work.end(), [](const auto& a, const auto& b) {
    return a.second->part.partWidth * a.second->part.partHeight > b.second->part.partWidth * b.second->part.partHeight;
  });
  // Each thread claims the next index atomically, so no band is drawn twice; bands cover separate
  // rows and need no lock.
  std::atomic<size_t> next{0};
  auto draw = [&] {
    for (size_t i; (i = next++) < work.size();) work[i].first->Run(*work[i].second);
  };
  std::vector<std::thread> helpers;
  // The calling thread draws too: 4 threads and 10 bands start 3 helpers, and a single band starts
  // none.
  for (size_t i = 1; i < std::min(work.size(), static_cast<size_t>(rasterThreads_)); ++i) helpers.emplace_back(draw);
  draw();
  for (std::thread& helper : helpers) helper.join();
  for (VectorJob& job : jobs) Keep(*job.sprite, *job.art, job.scale, Unlock(job));
  return true;
}

// Failure is permanent for the art: Get returns magenta from then on without reading the file
// again. Inserting before the first raster of larger area keeps the order that Get's search relies
// on.
SDL_Texture* TextureCache::Keep(const Sprite& sprite, Art& art, Vector2 s, SDL_Texture* texture) {
  if (!texture) {
    Debug::Log("Art " + sprite.file + " could not be drawn (" + SDL_GetError() + "): it shows as a magenta square");
    art.failed = true;
    return nullptr;
  }
  ++rasterCount_;
  Raster raster{s, texture, frame_};
  auto at = std::find_if(art.rasters.begin(), art.rasters.end(),
                         [&](const Raster& r) { return r.scale.x * r.scale.y > s.x * s.y; });
  art.rasters.insert(at, raster);
  return texture;
}

// The job has no Art because nothing on this path reads it. When Lock fails, Unlock still runs to
// pass on the error.
SDL_Texture* TextureCache::RasteriseVector(const Sprite& sprite, SDL_Point size, SDL_Rect part) {
  VectorJob job(&sprite, nullptr, {1, 1});
  job.size = size;
  job.part = part;
  if (Lock(job, 1)) job.Run(job.bands.front());
  return Unlock(job);
}

// Rasterises straight into the texture's own pixels (a software renderer's texture memory, or
// the staging buffer a hardware renderer uploads from): the picture is never held twice.
bool TextureCache::Lock(VectorJob& job, int bands) {
  bool read = false;
  job.svg = ReadAll(job.sprite->file, read);
  if (!read) {
    job.error = "the file cannot be read";
    return false;
  }
  const SDL_Rect part = job.part;
  job.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, part.w, part.h);
  if (!job.texture) {
    job.error = SDL_GetError();
    return false;
  }
  if (SDL_LockTexture(job.texture, nullptr, &job.pixels, &job.pitch) != 0) {
    job.error = "the picture's pixels cannot be written";
    SDL_DestroyTexture(job.texture);
    // Unlock takes a null texture as the sign that locking failed.
    job.texture = nullptr;
    return false;
  }
  // Rounded up, so the last band may be shorter: 10 rows in 4 bands become 3, 3, 3 and 1. Few rows
  // may give fewer bands than asked: 5 rows make 2, 2 and 1.
  const int rows = (part.h + bands - 1) / bands;
  for (int top = 0; top < part.h; top += rows)
    job.bands.push_back(
        {{job.size.x, job.size.y, part.x, part.y + top, part.w, std::min(rows, part.h - top)}, false, false, {}});
  return true;
}

void TextureCache::VectorJob::Run(Band& band) {
  // Band rows count from the top of the whole picture, texture rows from the top of the part. With
  // part.y 100, a band at 140 starts 40 rows into the texture.
  char* firstRow = static_cast<char*>(pixels) + static_cast<ptrdiff_t>(band.part.y - part.y) * pitch;
  band.drawn = RasteriseSvg(svg, band.part, firstRow, pitch, band.opaque, band.error);
}

SDL_Texture* TextureCache::Unlock(VectorJob& job) {
  if (!job.texture) {
    SDL_SetError("%s", job.error.c_str());
    return nullptr;
  }
  SDL_UnlockTexture(job.texture);
  bool opaque = true;
  for (const VectorJob::Band& band : job.bands) {
    if (!band.drawn) {
      SDL_DestroyTexture(job.texture);
      // SDL keeps its error per thread, so a band's message travels as a string and is set here,
      // on the thread that logs it.
      SDL_SetError("%s", band.error.c_str());
      return nullptr;
    }
    opaque = opaque && band.opaque;
  }
  rasterPixels_ += static_cast<long long>(job.part.w) * job.part.h;
  return Finish(job.texture, opaque);
}

// Takes ownership of the surface and frees it whether or not the texture is made; a null surface
// passes through as null.
SDL_Texture* TextureCache::Upload(SDL_Surface* surface) {
  if (!surface) return nullptr;
  const bool opaque = IsOpaqueSurface(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  return texture ? Finish(texture, opaque) : nullptr;
}

SDL_Texture* TextureCache::Finish(SDL_Texture* texture, bool opaque) {
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (opaque) opaque_.insert(texture);
  return texture;
}

void TextureCache::EndFrame() {
  if (++frame_ % kSweepEvery != 0) return;
  for (auto& [file, art] : art_)
    std::erase_if(art.rasters, [&](const Raster& r) {
      if (r.lastUsed + kKeepFrames >= frame_) return false;
      opaque_.erase(r.texture);
      SDL_DestroyTexture(r.texture);
      return true;
    });
  // Run-time pixels that no longer exist free their texture at the next sweep, however recently it
  // was drawn.
  std::erase_if(pixelTextures_, [&](const auto& entry) {
    if (entry.second.lastUsed + kKeepFrames >= frame_ && !entry.second.pixels.expired()) return false;
    if (entry.second.texture) {
      opaque_.erase(entry.second.texture);
      SDL_DestroyTexture(entry.second.texture);
    }
    return true;
  });
}
