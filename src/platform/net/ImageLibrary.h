#pragma once
#include <SDL2/SDL_image.h>

#include <string>

// The functions of SDL_image the game calls (PNG and JPEG pictures in and PNG screenshots out),
// from the library loaded when the first picture is decoded or written rather than with the
// game: it brings the codecs of TIFF, WebP, JPEG and more, which a run drawing SVG art alone
// never touches.
struct ImageLibrary {
  decltype(&IMG_Init) init;
  decltype(&IMG_Load) load;
  decltype(&IMG_Load_RW) load_rw;
  decltype(&IMG_SavePNG) save_png;

  // The library, loaded on the first call (thread-safe) and kept; nullptr when it cannot be
  // loaded, with the reason in `error`.
  static const ImageLibrary* Get(std::string& error);
};
