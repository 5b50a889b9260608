#pragma once
#include <typeinfo>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/Ref.h"

// The process-wide `instance` of a scene-wide service: a handle to the current scene's one
// component of that type, null at process start and once that component is gone. The component
// sets it with one call when it is created:
//   static inline SceneInstance<SoundManager> instance;
//   void Awake() override { instance.Set(this); }
// Read it like a Ref: SoundManager::instance->PlayEffect(clip). It cannot be assigned otherwise.
template <class T>
class SceneInstance : public ProcessValue<Ref<T>> {
 public:
  // Makes `self` the instance. Replacing another live instance logs one line naming both, since
  // a scene that uses a service should hold exactly one.
  void Set(T* self) {
    Ref<T>& current = *this;
    T* previous = current.get();
    if (previous && previous != self)
      Debug::Log(ReadableTypeName(typeid(T)) + ".instance: " + previous->gameObject()->path() + " replaced by " +
                 (self ? self->gameObject()->path() : std::string("nothing")));
    current = self;
  }
};
