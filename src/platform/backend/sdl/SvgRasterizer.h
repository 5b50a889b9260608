#pragma once
#include <string>

// Which pixels of a picture to draw: the picture stretched to `width` x `height` pixels, of which
// the `partWidth` x `partHeight` pixels from (`x`, `y`), counted from the top-left, are drawn.
struct SvgPart {
  int width = 0, height = 0;
  int x = 0, y = 0, partWidth = 0, partHeight = 0;
  static SvgPart Whole(int width, int height) { return {width, height, 0, 0, width, height}; }
};

// Draws SVG text into `part.partWidth` x `part.partHeight` pixels of straight-alpha ARGB8888
// (native-endian 32-bit words) at `pixels`, rows `pitch` bytes apart: the same pixels as that part
// of the whole picture would hold, so parts drawn side by side meet without a seam; `opaque` says
// whether every pixel came out opaque. Handles the whole of SVG the art uses (shapes, gradients,
// <use>, clipping, patterns). False, with `error` set, when the text is not a picture, the rows
// are not laid out as SvgRowBytes(partWidth) says, or the SVG libraries are missing.
bool RasteriseSvg(const std::string& svg, const SvgPart& part, void* pixels, int pitch, bool& opaque,
                  std::string& error);
// The bytes between rows that RasteriseSvg needs for `width` pixels.
int SvgRowBytes(int width);
