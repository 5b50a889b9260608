#include "platform/net/ImageLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
bool Bind(ImageLibrary& i, std::string& e) {
  SharedLibrary image;
  if (!image.Open("libSDL2_image-2.0.so.0", e) || !image.Bind("IMG_Init", i.init, e) ||
      !image.Bind("IMG_Load", i.load, e) || !image.Bind("IMG_Load_RW", i.load_rw, e) ||
      !image.Bind("IMG_SavePNG", i.save_png, e))
    return false;
  i.init(IMG_INIT_PNG | IMG_INIT_JPG);  // the codecs of the pictures the game reads, set up once
  return true;
}
}  // namespace

const ImageLibrary* ImageLibrary::Get(std::string& error) { return BoundOnce<ImageLibrary>(Bind, error); }
