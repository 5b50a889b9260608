#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/Ref.h"

// A process-wide event: an ordered list of handlers, each a method bound to the object that
// subscribed it. Raising calls them in subscription order; a handler subscribed twice is called
// twice; unsubscribing removes the last matching subscription. Changes made while the event is
// being raised count from the next raise. Subscribers are held by handle: handlers whose object
// is gone are skipped, and a new object where a dead one was is another subscriber.
template <class... Args>
class Event {
 public:
  template <class T>
  void Subscribe(T* object, void (T::*method)(Args...)) {
    handlers_.push_back({object, Key(method), [object, method](Args... args) { (object->*method)(args...); }});
  }
  template <class T>
  void Unsubscribe(T* object, void (T::*method)(Args...)) {
    auto key = Key(method);
    for (size_t i = handlers_.size(); i-- > 0;)
      if (handlers_[i].alive.id() == static_cast<const Object*>(object)->id() && handlers_[i].method == key) {
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  void Raise(Args... args) const {
    auto snapshot = handlers_;
    for (auto& h : snapshot) {
      if (!h.alive.get()) continue;
      const Component* component = dynamic_cast<const Component*>(h.alive.get());
      Guarded(component, "event handler", [&] { h.call(args...); });
    }
  }
  size_t count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  template <class M>
  static MethodKey Key(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  struct Handler {
    Ref<Object> alive;
    MethodKey method;
    std::function<void(Args...)> call;
  };
  std::vector<Handler> handlers_;
};
