#pragma once
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

// The functions of librsvg, cairo and GObject the SVG rasteriser calls, from libraries loaded
// when the first picture is rasterised rather than with the game: librsvg brings GIO, Pango,
// HarfBuzz, libxml2 and a score of others, whose loading and linking would delay every start,
// headless runs without a picture included.
struct SvgLibrary {
  decltype(&rsvg_handle_new_from_data) handle_new_from_data;
  decltype(&rsvg_handle_render_document) handle_render_document;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) handle_get_intrinsic_size_in_pixels;
  decltype(&g_object_unref) object_unref;
  decltype(&g_error_free) error_free;
  decltype(&cairo_format_stride_for_width) format_stride_for_width;
  decltype(&cairo_image_surface_create_for_data) image_surface_create_for_data;
  decltype(&cairo_create) create;
  decltype(&cairo_destroy) destroy;
  decltype(&cairo_translate) translate;
  decltype(&cairo_scale) scale;
  decltype(&cairo_surface_flush) surface_flush;
  decltype(&cairo_surface_destroy) surface_destroy;

  // The libraries, loaded on the first call (thread-safe) and kept; nullptr when they cannot be
  // loaded, with the reason in `error`.
  static const SvgLibrary* Get(std::string& error);
};
