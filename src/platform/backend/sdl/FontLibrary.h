#pragma once
#include <SDL2/SDL_ttf.h>

#include <string>

// The functions of SDL_ttf the text renderer calls, from the library loaded when the first text
// is drawn rather than with the game: it brings FreeType, HarfBuzz and GLib, which a run without
// text never touches.
struct FontLibrary {
  decltype(&TTF_Init) init;
  decltype(&TTF_OpenFont) open_font;
  decltype(&TTF_CloseFont) close_font;
  decltype(&TTF_SetFontWrappedAlign) set_font_wrapped_align;
  decltype(&TTF_RenderUTF8_Blended_Wrapped) render_utf8_blended_wrapped;

  // The library, loaded and initialised on the first call (thread-safe) and kept for the
  // process; nullptr when it cannot be loaded, with the reason in `error`.
  static const FontLibrary* Get(std::string& error);
};
