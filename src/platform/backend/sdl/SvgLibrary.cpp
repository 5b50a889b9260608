/*
 * Opens the four shared libraries and looks up each function by its exported name, storing the
 * addresses in one SvgLibrary table. Get hands Bind to BoundOnce, so callers share that table
 * rather than loading the libraries themselves.
 */
#include "platform/backend/sdl/SvgLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
// The chain stops at the first library or function that is not found, which leaves its reason in e
// and the later pointers unset. The table is therefore usable only when this returns true.
bool Bind(SvgLibrary& s, std::string& e) {
  SharedLibrary rsvg, cairo, gobject, glib;
  return rsvg.Open("librsvg-2.so.2", e) && cairo.Open("libcairo.so.2", e) && gobject.Open("libgobject-2.0.so.0", e) &&
         glib.Open("libglib-2.0.so.0", e) && rsvg.Bind("rsvg_handle_new_from_data", s.handle_new_from_data, e) &&
         rsvg.Bind("rsvg_handle_render_document", s.handle_render_document, e) &&
         rsvg.Bind("rsvg_handle_get_intrinsic_size_in_pixels", s.handle_get_intrinsic_size_in_pixels, e) &&
         gobject.Bind("g_object_unref", s.object_unref, e) && glib.Bind("g_error_free", s.error_free, e) &&
         cairo.Bind("cairo_format_stride_for_width", s.format_stride_for_width, e) &&
         cairo.Bind("cairo_image_surface_create_for_data", s.image_surface_create_for_data, e) &&
         cairo.Bind("cairo_create", s.create, e) && cairo.Bind("cairo_destroy", s.destroy, e) &&
         cairo.Bind("cairo_translate", s.translate, e) && cairo.Bind("cairo_scale", s.scale, e) &&
         cairo.Bind("cairo_surface_flush", s.surface_flush, e) &&
         cairo.Bind("cairo_surface_destroy", s.surface_destroy, e);
}
}  // namespace

const SvgLibrary* SvgLibrary::Get(std::string& error) { return BoundOnce<SvgLibrary>(Bind, error); }
