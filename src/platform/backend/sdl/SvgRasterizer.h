#pragma once
#include <string>

// Draws SVG text into `width` x `height` pixels of straight-alpha ARGB8888 (native-endian 32-bit
// words) at `pixels`, rows `pitch` bytes apart, stretching the picture's own size to fill them;
// `opaque` says whether every pixel came out opaque. Handles the whole of SVG the art uses
// (shapes, gradients, <use>, clipping, patterns). False, with `error` set, when the text is not a
// picture, the rows are not laid out as SvgRowBytes(width) says, or the SVG libraries are missing.
bool RasteriseSvg(const std::string& svg, void* pixels, int pitch, int width, int height, bool& opaque,
                  std::string& error);
// The same for `rows` rows from row `top` of that picture, `pixels` being the first of them: the
// strips of one picture can be drawn side by side, and meet without a seam.
bool RasteriseSvgRows(const std::string& svg, void* pixels, int pitch, int width, int height, int top, int rows,
                      bool& opaque, std::string& error);
// The bytes between rows that RasteriseSvg needs for `width` pixels.
int SvgRowBytes(int width);
