#pragma once
#include <string>

// A shared library opened when first needed rather than with the game, so that a run that never
// uses it never loads it, nor the libraries it brings. Once open it stays for the process; its
// functions are bound by name into the tables of the functions the game calls.
class SharedLibrary {
 public:
  // Opens `file`; false with `error` saying why.
  bool Open(const char* file, std::string& error);
  // Binds `out` to the library's function `name`; false with `error` naming it.
  template <class F>
  bool Bind(const char* name, F& out, std::string& error) const {
    out = reinterpret_cast<F>(Symbol(name));
    if (!out) error = std::string(file_) + " has no " + name;
    return out != nullptr;
  }

 private:
  void* Symbol(const char* name) const;
  void* handle_ = nullptr;
  const char* file_ = "";
};
