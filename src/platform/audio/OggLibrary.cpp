/*
 * Fills the table of libvorbisfile functions that DecodeOgg calls through. Binding stops at the
 * first failure, so the error string keeps that step's reason.
 */
#include "platform/audio/OggLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
bool Bind(OggLibrary& o, std::string& e) {
  SharedLibrary vorbis;
  return vorbis.Open("libvorbisfile.so.3", e) && vorbis.Bind("ov_open_callbacks", o.open_callbacks, e) &&
         vorbis.Bind("ov_info", o.info, e) && vorbis.Bind("ov_read_float", o.read_float, e) &&
         vorbis.Bind("ov_clear", o.clear, e);
}
}  // namespace

const OggLibrary* OggLibrary::Get(std::string& error) { return BoundOnce<OggLibrary>(Bind, error); }
