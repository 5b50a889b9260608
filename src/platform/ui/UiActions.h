#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"

// A UI operation that scene data can bind a button to: a method without arguments of a
// component type, known by name.
struct UiAction {
  std::string name;
  std::string typeName;  // readable name of the class that registered it
  std::function<bool(const Component&)> accepts;
  std::function<void(Component&)> call;
};

// The UI operations callable by name from scene data. Register each once, beside the class:
//   REGISTER_UI_ACTION(MainMenu, OnClickPP);   // in MainMenu.cpp
// An operation registered for a class is callable on its subclasses too.
class UiActions {
 public:
  template <class T>
  static bool Register(const std::string& name, void (T::*method)()) {
    Add({name, ReadableTypeName(typeid(T)),
         [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
         [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    return true;
  }
  // The operation `name` of the target's class (or a base), or nullptr.
  static const UiAction* Find(const Component& target, const std::string& name);

 private:
  static void Add(UiAction action);
};

#define REGISTER_UI_ACTION(Type, Method) \
  static const bool uiAction_##Type##_##Method = UiActions::Register<Type>(#Method, &Type::Method)
