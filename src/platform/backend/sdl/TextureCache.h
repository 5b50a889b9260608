#pragma once
#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/backend/sdl/SvgRasterizer.h"
#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
class Sprite;

// Textures of the art files for one renderer. An SVG is rasterised at the size it is first drawn
// on screen, on each axis, to the nearest whole pixel, so a picture at rest is copied pixel for
// pixel and one stretched over the screen is as large as the screen; a larger size asked for
// later is rounded up to a half-octave step (so a sprite that grows a little reuses its texture
// and stays sharp at any size); a PNG is loaded at its own size. A texture without a transparent
// pixel is marked opaque, for drawing without blending. Textures unused for a while are freed. A
// file that is missing or that the decoder rejects is logged once and drawn as a magenta square;
// an SVG using elements the decoder leaves out (<use>, <clipPath>, <pattern> and the like) is
// drawn without them, with one log line naming them. A sprite made from pixels
// at run time gets a texture of its own size, kept while it is drawn and its pixels live.
class TextureCache {
 public:
  // Pictures noted while collecting are rasterised on `rasterThreads` threads.
  explicit TextureCache(SDL_Renderer* renderer, int rasterThreads = 1);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // A texture of `sprite` with at least `scale` texture pixels per picture pixel along x and y
  // (within the renderer's size limit). A sprite without a file (the GUI's white texture) is
  // plain white.
  SDL_Texture* Get(const Sprite& sprite, Vector2 scale);
  SDL_Texture* Get(const Sprite& sprite, float scale) { return Get(sprite, {scale, scale}); }
  // Whether `sprite` is drawn from an SVG file.
  static bool IsVector(const Sprite& sprite);
  // The size, in texture pixels, of vector art first rasterised at `scale`.
  SDL_Point RasterSize(const Sprite& sprite, Vector2 scale) const;
  // For one use, kept by nobody: `part` (in pixels of RasterSize, from the top-left) of the vector
  // art `sprite` at `scale`, the pixels that part of a first Get at `scale` holds. Free it once
  // drawn. Null when the art cannot be drawn (Get then logs why and gives the magenta square).
  SDL_Texture* RasterisePart(const Sprite& sprite, Vector2 scale, SDL_Rect part);
  void Free(SDL_Texture* part);
  SDL_Texture* White() const { return white_; }
  // A soft white disc: particles without a sprite.
  SDL_Texture* Dot() const { return dot_; }
  // True for a texture of this cache whose every pixel is opaque.
  bool IsOpaque(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }
  // While on, an SVG that Get would rasterise is noted instead and the magenta square given in
  // its place, so that a frame's new pictures can then be rasterised side by side.
  void CollectMisses(bool on) { collecting_ = on; }
  // Rasterises the pictures noted while collecting, on several threads at once; true when there
  // were any (the frame is then to be drawn again).
  bool RasteriseMissed();
  // Call once a frame: ages the textures and frees those unused for several seconds.
  void EndFrame();
  // Rasterisations so far, and the pixels they drew (the benchmark and tests watch the cache work).
  int rasterCount() const { return rasterCount_; }
  long long rasterPixels() const { return rasterPixels_; }

  // The half-octave step for `scale` and the scale it stands for.
  static int StepOf(float scale);
  static float ScaleOfStep(int step);

 private:
  struct Raster {
    Vector2 scale;  // texture pixels per picture pixel
    SDL_Texture* texture;
    uint64_t lastUsed;
  };
  struct Art {
    bool vector = false;
    bool failed = false;
    std::vector<Raster> rasters;  // by increasing scale
  };
  // A texture made from run-time pixels, known by the address of the pixels it was made from.
  struct PixelTexture {
    std::weak_ptr<const std::vector<uint8_t>> pixels;
    SDL_Texture* texture;
    uint64_t lastUsed;
  };
  // An SVG being rasterised straight into its texture's locked pixels: `part` of the picture at
  // `size` pixels.
  struct VectorJob {
    VectorJob(const Sprite* sprite, Art* art, Vector2 scale) : sprite(sprite), art(art), scale(scale) {}
    const Sprite* sprite;
    Art* art;
    Vector2 scale;
    SDL_Point size{};
    SDL_Rect part{};
    std::string svg;
    SDL_Texture* texture = nullptr;  // locked while the job runs; null when it could not be made
    void* pixels = nullptr;
    int pitch = 0;
    std::string error;  // of the reading and locking
    // Bands of rows drawn each on its own, so that a large picture is drawn on several threads.
    struct Band {
      SvgPart part;
      bool opaque = false, drawn = false;
      std::string error;
    };
    std::vector<Band> bands;
    void Run(Band& band);
  };
  SDL_Texture* FromPixels(const Sprite& sprite);
  SDL_Texture* Rasterise(const Sprite& sprite, Art& art, Vector2 scale);
  // The scale a vector picture is rasterised at for `scale`: within the renderer's size limit.
  Vector2 Needed(const Sprite& sprite, Vector2 scale) const;
  // `part` of the vector art rasterised at `size` pixels.
  SDL_Texture* RasteriseVector(const Sprite& sprite, SDL_Point size, SDL_Rect part);
  // Reads the picture and locks a texture of the job's part, cut into `bands` bands of rows;
  // false with `error` set.
  bool Lock(VectorJob& job, int bands);
  // Unlocks the job's texture: the finished texture, or null (and SDL's error set) when it failed.
  SDL_Texture* Unlock(VectorJob& job);
  // Keeps a new texture among the art's rasters; a null one marks the art failed, with a log line.
  SDL_Texture* Keep(const Sprite& sprite, Art& art, Vector2 scale, SDL_Texture* texture);
  SDL_Texture* Upload(struct SDL_Surface* surface);
  // Sets the blending (none for an opaque picture) and the smooth scaling.
  SDL_Texture* Finish(SDL_Texture* texture, bool opaque);

  SDL_Renderer* renderer_;
  int rasterThreads_;
  int maxSize_;
  SDL_Texture* white_ = nullptr;
  SDL_Texture* dot_ = nullptr;
  SDL_Texture* magenta_ = nullptr;
  std::unordered_map<std::string, Art> art_;
  std::unordered_map<const void*, PixelTexture> pixelTextures_;
  std::unordered_set<SDL_Texture*> opaque_;
  uint64_t frame_ = 0;
  int rasterCount_ = 0;
  long long rasterPixels_ = 0;
  std::vector<VectorJob> missed_;
  bool collecting_ = false;
  // Loads the SVG libraries while the first scene loads, so its first frame finds them ready.
  std::thread libraryLoader_;
};
