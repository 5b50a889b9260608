#pragma once
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Component.h"

class GameObject;

// The argument an animation event passes: none, an int, a float or a string.
using AnimationArgument = std::variant<std::monostate, int, float, std::string>;

// Operations of components that animation clips may call by name at given times. A component
// type registers each of its operations once, beside the class:
//   REGISTER_ANIMATION_EVENT(CharacterManager, ChangeLeftHandSorting);   // in the .cpp
// An operation takes nothing (any argument is ignored), an int, a float (an int argument is
// converted) or a string.
class AnimationEvents {
 public:
  template <class T>
  static void Register(const std::string& name, void (T::*operation)()) {
    static_assert(std::is_base_of_v<Component, T>, "animation events call component operations");
    Add(name, [operation](Component& c, const AnimationArgument&, std::string&) {
      T* target = dynamic_cast<T*>(&c);
      if (!target) return Outcome::OtherType;
      (target->*operation)();
      return Outcome::Called;
    });
  }
  template <class T, class P>
  static void Register(const std::string& name, void (T::*operation)(P)) {
    static_assert(std::is_base_of_v<Component, T>, "animation events call component operations");
    using Param = std::decay_t<P>;
    Add(name, [operation](Component& c, const AnimationArgument& argument, std::string& error) {
      T* target = dynamic_cast<T*>(&c);
      if (!target) return Outcome::OtherType;
      const Param* value = nullptr;
      float converted = 0;
      if constexpr (std::is_same_v<Param, float>) {
        if (auto* i = std::get_if<int>(&argument)) {
          converted = static_cast<float>(*i);
          value = &converted;
        }
      }
      if (!value) value = std::get_if<Param>(&argument);
      if (!value) {
        error = std::string("it takes ") + TypeWord<Param>() + ", the clip passes " + ArgumentWord(argument);
        return Outcome::BadArgument;
      }
      (target->*operation)(*value);
      return Outcome::Called;
    });
  }

  // Calls the operation on every component of `target` (enabled or not, in component order)
  // whose type registered it; each call is guarded. Returns how many were called. An operation
  // no component has, or an argument of the wrong kind, logs one line, once per object and name.
  static int Call(GameObject* target, const std::string& name, const AnimationArgument& argument);
  static bool IsRegistered(const std::string& name);

  struct Registration {
    template <class Operation>
    Registration(const char* name, Operation operation) {
      Register(name, operation);
    }
  };

 private:
  enum class Outcome { OtherType, Called, BadArgument };
  using Invoker = std::function<Outcome(Component&, const AnimationArgument&, std::string& error)>;
  static void Add(const std::string& name, Invoker invoker);
  static std::map<std::string, std::vector<Invoker>>& Operations();
  static const char* ArgumentWord(const AnimationArgument& argument);
  template <class Param>
  static const char* TypeWord() {
    if constexpr (std::is_same_v<Param, int>) return "an int";
    else if constexpr (std::is_same_v<Param, float>) return "a float";
    else if constexpr (std::is_same_v<Param, std::string>) return "a string";
    else static_assert(!sizeof(Param), "an animation event passes an int, a float or a string");
  }
};

#define REGISTER_ANIMATION_EVENT(Type, Operation) \
  static const AnimationEvents::Registration animationEvent_##Type##_##Operation(#Operation, &Type::Operation)
