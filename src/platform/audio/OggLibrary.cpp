#include "platform/audio/OggLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
struct Loaded {
  OggLibrary library{};
  std::string error;
  bool ok = false;
};

Loaded Load() {
  Loaded l;
  SharedLibrary vorbis;
  if (!vorbis.Open("libvorbisfile.so.3", l.error)) return l;
  OggLibrary& o = l.library;
  std::string& e = l.error;
  l.ok = vorbis.Bind("ov_open_callbacks", o.open_callbacks, e) && vorbis.Bind("ov_info", o.info, e) &&
         vorbis.Bind("ov_read_float", o.read_float, e) && vorbis.Bind("ov_clear", o.clear, e);
  return l;  // the library stays loaded for the rest of the process
}
}  // namespace

const OggLibrary* OggLibrary::Get(std::string& error) {
  static const Loaded& loaded = *new Loaded(Load());
  error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}
