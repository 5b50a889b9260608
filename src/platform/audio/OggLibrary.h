#pragma once
#include <vorbis/vorbisfile.h>

#include <string>

// The functions of libvorbisfile the Ogg decoder calls, from the library loaded when the first
// recorded sound is decoded rather than with the game, whose own sounds are synthesised.
struct OggLibrary {
  decltype(&ov_open_callbacks) open_callbacks;
  decltype(&ov_info) info;
  decltype(&ov_read_float) read_float;
  decltype(&ov_clear) clear;

  // The library, loaded on the first call (thread-safe) and kept; nullptr when it cannot be
  // loaded, with the reason in `error`.
  static const OggLibrary* Get(std::string& error);
};
