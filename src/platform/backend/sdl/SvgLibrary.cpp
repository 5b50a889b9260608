#include "platform/backend/sdl/SvgLibrary.h"

#include <dlfcn.h>

namespace {
struct Loaded {
  SvgLibrary library{};
  std::string error;
  bool ok = false;
};

template <class F>
bool Bind(void* handle, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out) error = std::string("no ") + name + " in the SVG libraries";
  return out != nullptr;
}

void* Open(const char* file, std::string& error) {
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = std::string(file) + " could not be loaded: " + (why ? why : "unknown reason");
  }
  return handle;
}

Loaded Load() {
  Loaded l;
  std::string& e = l.error;
  void* rsvg = Open("librsvg-2.so.2", e);
  void* cairo = rsvg ? Open("libcairo.so.2", e) : nullptr;
  void* gobject = cairo ? Open("libgobject-2.0.so.0", e) : nullptr;
  void* glib = gobject ? Open("libglib-2.0.so.0", e) : nullptr;
  if (!glib) return l;
  SvgLibrary& s = l.library;
  l.ok = Bind(rsvg, "rsvg_handle_new_from_data", s.handle_new_from_data, e) &&
         Bind(rsvg, "rsvg_handle_render_document", s.handle_render_document, e) &&
         Bind(rsvg, "rsvg_handle_get_intrinsic_size_in_pixels", s.handle_get_intrinsic_size_in_pixels, e) &&
         Bind(gobject, "g_object_unref", s.object_unref, e) && Bind(glib, "g_error_free", s.error_free, e) &&
         Bind(cairo, "cairo_format_stride_for_width", s.format_stride_for_width, e) &&
         Bind(cairo, "cairo_image_surface_create_for_data", s.image_surface_create_for_data, e) &&
         Bind(cairo, "cairo_create", s.create, e) && Bind(cairo, "cairo_destroy", s.destroy, e) &&
         Bind(cairo, "cairo_translate", s.translate, e) && Bind(cairo, "cairo_scale", s.scale, e) &&
         Bind(cairo, "cairo_surface_flush", s.surface_flush, e) &&
         Bind(cairo, "cairo_surface_destroy", s.surface_destroy, e);
  return l;  // the libraries stay loaded for the rest of the process
}
}  // namespace

const SvgLibrary* SvgLibrary::Get(std::string& error) {
  static const Loaded& loaded = *new Loaded(Load());
  error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}
