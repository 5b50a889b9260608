#pragma once
#include <exception>
#include <string>

#include "platform/core/Debug.h"

class Component;

// The one log line for an exception that escaped game code.
void LogGuardedException(const Component* component, const char* hook, const char* what);

// Runs `f`, a call into game code; an exception is logged as one line naming the object,
// component and hook, and the caller goes on.
template <class F>
void Guarded(const Component* component, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogGuardedException(component, hook, e.what());
  } catch (...) {
    LogGuardedException(component, hook, "unknown exception");
  }
}
