#include "platform/net/ImageLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
struct Loaded {
  ImageLibrary library{};
  std::string error;
  bool ok = false;
};

Loaded Load() {
  Loaded l;
  SharedLibrary image;
  if (!image.Open("libSDL2_image-2.0.so.0", l.error)) return l;
  ImageLibrary& i = l.library;
  std::string& e = l.error;
  l.ok = image.Bind("IMG_Init", i.init, e) && image.Bind("IMG_Load", i.load, e) &&
         image.Bind("IMG_Load_RW", i.load_rw, e) && image.Bind("IMG_SavePNG", i.save_png, e);
  // The codecs of the pictures the game reads, set up once.
  if (l.ok) i.init(IMG_INIT_PNG | IMG_INIT_JPG);
  return l;  // the library stays loaded for the rest of the process
}
}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string& error) {
  static const Loaded& loaded = *new Loaded(Load());
  error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}
