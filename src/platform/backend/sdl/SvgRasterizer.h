#pragma once
#include <string>

struct SDL_Surface;

// Draws SVG text into a new `width` x `height` surface (non-premultiplied ARGB), stretching the
// picture's own size to fill it. Handles the whole of SVG the art uses (shapes, gradients,
// <use>, clipping, patterns). nullptr, with `error` set, when the text is not a picture.
SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height, std::string& error);
