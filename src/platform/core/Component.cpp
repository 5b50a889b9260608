/*
 * Connects a component to its game object and the world: enabling it passes through here to the
 * activation hooks, and destruction unregisters it. It also builds the readable names used in the
 * log line for guarded exceptions.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/World.h"
#include "platform/core/internal/WorldHooks.h"

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If demangling fails,
  // the raw type name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

void LogGuardedException(const Component* component, const char* hook, const char* what) {
  std::string where = component && component->gameObject()
                          ? component->gameObject()->path() + " (" + component->TypeName() + "." + hook + ")"
                          : std::string(hook);
  Debug::Log("Exception in " + where + ": " + what);
}

Component::~Component() { WorldHooks::Unregister(this); }

Transform& Component::transform() const { return gameObject_->transform; }

const std::string& Component::name() const { return gameObject_->name; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_) gameObject_->transform.MarkChanged();
  // awoken_ is tested first, so gameObject_ is not dereferenced for a component that has not
  // awoken and may be unattached. Such a component just keeps the flag.
  if (!awoken_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) WorldHooks::Activate(this);
  else WorldHooks::Deactivate(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

std::string Component::TypeName() const { return ReadableTypeName(typeid(*this)); }
