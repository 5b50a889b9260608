/*
 * Opens a shared library with dlopen and looks up its symbols, giving null while nothing is open.
 */
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

bool SharedLibrary::Open(const char* file, std::string& error) {
  // Keeps the pointer, not the text, so the string must outlive this object's use of it.
  file_ = file;
  handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error = std::string(file) + " could not be loaded: " + (why ? why : "unknown reason");
  }
  return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }
