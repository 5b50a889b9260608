#include "platform/backend/sdl/FontLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
struct Loaded {
  FontLibrary library{};
  std::string error;
  bool ok = false;
};

Loaded Load() {
  Loaded l;
  SharedLibrary ttf;
  if (!ttf.Open("libSDL2_ttf-2.0.so.0", l.error)) return l;
  FontLibrary& f = l.library;
  std::string& e = l.error;
  l.ok = ttf.Bind("TTF_Init", f.init, e) && ttf.Bind("TTF_OpenFont", f.open_font, e) &&
         ttf.Bind("TTF_CloseFont", f.close_font, e) &&
         ttf.Bind("TTF_SetFontWrappedAlign", f.set_font_wrapped_align, e) &&
         ttf.Bind("TTF_RenderUTF8_Blended_Wrapped", f.render_utf8_blended_wrapped, e);
  if (l.ok && f.init() != 0) {
    l.error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    l.ok = false;
  }
  return l;  // loaded and started for the rest of the process
}
}  // namespace

const FontLibrary* FontLibrary::Get(std::string& error) {
  static const Loaded& loaded = *new Loaded(Load());
  error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}
