#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

// Identity of an engine object (game object or component): a slot and the generation the slot
// had when the object took it. A destroyed object's slot gets a new generation, so stale ids fail.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of every object a Ref<T> can point at.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // True once Destroy was called; the object is skipped from then on and freed at the frame's end.
  bool isDestroying() const { return destroying_; }
  void MarkDestroying() { destroying_ = true; }

  // The live object with this id, or nullptr once it is gone.
  static Object* Find(ObjectId id);

 private:
  ObjectId id_;
  bool destroying_ = false;
};

// Thrown by dereferencing a Ref that reads as null; the engine's guard logs it.
class NullReferenceException : public std::runtime_error {
 public:
  explicit NullReferenceException(const std::string& what) : std::runtime_error(what) {}
};
