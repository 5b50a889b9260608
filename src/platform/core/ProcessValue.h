#pragma once
#include <functional>
#include <type_traits>
#include <utility>

// Every process-wide value, so that the process reset can return each to its initial value.
class ProcessValues {
 public:
  // Every live process-wide value back to its initial value, in the order they were made.
  static void ResetAll();

  // What a process-wide value is to the list: made, it joins; destroyed, it leaves.
  class Entry {
   public:
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   protected:
    Entry();
    ~Entry();
    virtual void Reset() = 0;

   private:
    friend class ProcessValues;
    Entry* previous_ = nullptr;
    Entry* next_ = nullptr;
  };
};

// A process-wide value (a static of the game, or a module's state) that returns to the value it
// was made with at every process reset, so each test starts from process start and nobody writes
// a reset by hand. Declare it where the value belongs, named as the game names it:
//   static inline ProcessValue<bool> stop{false};          // in a class: CameraController::stop
//   static inline ProcessValue<Ref<GameObject>> selectedItem;
//   ProcessValue<State> state;                             // a module's state, in its .cpp
// A value of class type is that class (it derives from it), so members, operators and
// conversions work as on the plain value: selectedItem.get(), selectedItem->transform,
// OnMouseDown.Subscribe(...). A number, flag, enum or pointer converts to its value and takes
// =, ++, --, +=, -=, *=; where a template needs the plain type (std::max), write .get().
// A value made without an initial value returns to T{} (so types without copies work too).
// Main thread only.
template <class T, bool Scalar = std::is_scalar_v<T>>
class ProcessValue;

template <class T>
class ProcessValue<T, false> : public T, private ProcessValues::Entry {
  static_assert(std::is_class_v<T> && !std::is_final_v<T>, "a process-wide value wraps a class or a scalar");

 public:
  ProcessValue() : T(), reset_([](T& value) { value = T{}; }) {}
  ProcessValue(T initial) : T(initial), reset_([initial = std::move(initial)](T& value) { value = initial; }) {}

  template <class U>
  ProcessValue& operator=(U&& value) {
    static_cast<T&>(*this) = std::forward<U>(value);
    return *this;
  }
  ProcessValue& operator=(T value) {
    static_cast<T&>(*this) = std::move(value);
    return *this;
  }

 private:
  void Reset() override { reset_(*this); }
  std::function<void(T&)> reset_;
};

template <class T>
class ProcessValue<T, true> : private ProcessValues::Entry {
 public:
  ProcessValue(T initial = T{}) : value_(initial), initial_(initial) {}

  operator T&() { return value_; }
  operator const T&() const { return value_; }
  T get() const { return value_; }
  ProcessValue& operator=(T value) {
    value_ = value;
    return *this;
  }
  template <class U>
  ProcessValue& operator+=(const U& by) {
    value_ += by;
    return *this;
  }
  template <class U>
  ProcessValue& operator-=(const U& by) {
    value_ -= by;
    return *this;
  }
  template <class U>
  ProcessValue& operator*=(const U& by) {
    value_ *= by;
    return *this;
  }

 private:
  void Reset() override { value_ = initial_; }
  T value_;
  T initial_;
};
