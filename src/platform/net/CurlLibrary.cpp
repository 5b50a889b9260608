#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

namespace {
struct Loaded {
  CurlLibrary library{};
  std::string error;
  bool ok = false;
};

template <class F>
bool Bind(void* handle, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  if (!out) error = std::string("libcurl has no ") + name;
  return out != nullptr;
}

Loaded Load() {
  Loaded l;
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    l.error = std::string("libcurl could not be loaded: ") + (why ? why : "unknown reason");
    return l;
  }
  CurlLibrary& c = l.library;
  std::string& e = l.error;
  l.ok = Bind(handle, "curl_global_init", c.global_init, e) && Bind(handle, "curl_global_cleanup", c.global_cleanup, e) &&
         Bind(handle, "curl_easy_init", c.easy_init, e) && Bind(handle, "curl_easy_setopt", c.easy_setopt, e) &&
         Bind(handle, "curl_easy_getinfo", c.easy_getinfo, e) && Bind(handle, "curl_easy_strerror", c.easy_strerror, e) &&
         Bind(handle, "curl_easy_cleanup", c.easy_cleanup, e) && Bind(handle, "curl_multi_init", c.multi_init, e) &&
         Bind(handle, "curl_multi_add_handle", c.multi_add_handle, e) &&
         Bind(handle, "curl_multi_remove_handle", c.multi_remove_handle, e) &&
         Bind(handle, "curl_multi_perform", c.multi_perform, e) &&
         Bind(handle, "curl_multi_info_read", c.multi_info_read, e) && Bind(handle, "curl_multi_poll", c.multi_poll, e) &&
         Bind(handle, "curl_multi_wakeup", c.multi_wakeup, e) && Bind(handle, "curl_multi_cleanup", c.multi_cleanup, e);
  return l;  // the library stays loaded for the rest of the process
}
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
  static const Loaded& loaded = *new Loaded(Load());  // never freed: a worker may still use it at exit
  error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}
