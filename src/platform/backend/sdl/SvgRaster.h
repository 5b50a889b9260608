#pragma once
#include <string>

struct SDL_Surface;

// Draws an SVG file into a new w × h surface (ARGB8888, straight alpha), with the whole of
// SVG 1.1 that hand-written art uses: shapes reused through <use>, pattern fills, clip paths,
// gradients. The picture is fitted to the surface keeping its aspect. Null, with SDL_GetError()
// saying why, when the file cannot be read or drawn. The caller frees the surface.
SDL_Surface* RasteriseSvg(const std::string& file, int w, int h);
