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

// The table of functions `bind` fills (opening its libraries, false with `error` set when it
// cannot), bound on the first call, thread-safe, and kept for the process: a worker may still
// call through it as the process ends. Null with the reason in `error` when it could not be bound.
template <class Table>
const Table* BoundOnce(bool (*bind)(Table&, std::string&), std::string& error) {
  struct Bound {
    Table table{};
    std::string error;
    bool ok = false;
  };
  static const Bound& bound = *[bind] {
    auto* b = new Bound;
    b->ok = bind(b->table, b->error);
    return b;
  }();
  error = bound.error;
  return bound.ok ? &bound.table : nullptr;
}
