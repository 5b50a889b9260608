/*
 * Fills a table of SDL_ttf functions from the shared library and starts it, with BoundOnce behind
 * Get.
 */
#include "platform/backend/sdl/FontLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
bool Bind(FontLibrary& f, std::string& e) {
  SharedLibrary ttf;
  // The chain stops at the first failure, so init is called only once every function is bound.
  if (!ttf.Open("libSDL2_ttf-2.0.so.0", e) || !ttf.Bind("TTF_Init", f.init, e) ||
      !ttf.Bind("TTF_OpenFont", f.open_font, e) || !ttf.Bind("TTF_CloseFont", f.close_font, e) ||
      !ttf.Bind("TTF_SetFontWrappedAlign", f.set_font_wrapped_align, e) ||
      !ttf.Bind("TTF_RenderUTF8_Blended_Wrapped", f.render_utf8_blended_wrapped, e))
    return false;
  if (f.init() == 0) return true;  // started once, for the rest of the process
  // TTF_GetError is a macro for SDL_GetError, so it needs no binding.
  e = std::string("SDL_ttf could not start: ") + TTF_GetError();
  return false;
}
}  // namespace

const FontLibrary* FontLibrary::Get(std::string& error) { return BoundOnce<FontLibrary>(Bind, error); }
