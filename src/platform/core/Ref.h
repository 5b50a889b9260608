#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

std::string ReadableTypeName(const std::type_info& type);

// A checked handle to an engine object. It reads as null once the target is destroyed (by
// Destroy or a scene load); dereferencing a null Ref throws NullReferenceException.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? target->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or nullptr when it is gone.
  T* get() const {
    Object* object = Object::Find(id_);
    if constexpr (std::is_same_v<T, Object>) return object;
    else return object ? static_cast<T*>(object) : nullptr;
  }
  T* operator->() const { return &operator*(); }
  T& operator*() const {
    T* target = get();
    if (!target) throw NullReferenceException("null reference to " + ReadableTypeName(typeid(T)));
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};
