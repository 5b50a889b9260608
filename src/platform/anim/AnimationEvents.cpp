/*
 * Finds component operations by name and calls them for animation events. Add gathers invokers
 * under a name, and Call runs those of one name over a snapshot of the object's components; each
 * invoker answers whether the component was of its type and the argument fitted. Problems go
 * through ReportOnce, so a looping clip does not flood the log.
 */
#include "platform/anim/AnimationEvents.h"

#include <set>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/ProcessValue.h"

namespace {
std::set<std::string>& Reported() {
  static ProcessValue<std::set<std::string>> reported;
  return reported;
}

void ReportOnce(GameObject* target, const std::string& name, const std::string& why) {
  // The reason is not part of the key, so a second, different problem with the same path and name
  // stays silent.
  if (!Reported().insert(target->path() + "\n" + name).second) return;
  Debug::Log("Animation event '" + name + "' on '" + target->path() + "': " + why);
}
}  // namespace

// Registrations are made at static initialisation and kept for the life of the process.
std::map<std::string, std::vector<AnimationEvents::Invoker>>& AnimationEvents::Operations() {
  // Created on first use, so registrations in other source files can run in any order at start-up.
  static std::map<std::string, std::vector<Invoker>> operations;
  return operations;
}

void AnimationEvents::Add(const std::string& name, Invoker invoker) { Operations()[name].push_back(std::move(invoker)); }

bool AnimationEvents::IsRegistered(const std::string& name) { return Operations().count(name) > 0; }

const char* AnimationEvents::ArgumentWord(const AnimationArgument& argument) {
  // The numbers are positions in AnimationArgument and must follow its order.
  switch (argument.index()) {
    case 1: return "an int";
    case 2: return "a float";
    case 3: return "a string";
    default: return "nothing";
  }
}

int AnimationEvents::Call(GameObject* target, const std::string& name, const AnimationArgument& argument) {
  auto it = Operations().find(name);
  if (it == Operations().end()) {
    ReportOnce(target, name, "no component has this operation");
    return 0;
  }
  // Copied: a call may add a component, which would move the object's component list.
  std::vector<Ref<Component>> components;
  for (auto& c : target->components())
    if (!c->isDestroying()) components.emplace_back(c.get());
  const std::string hook = "animation event " + name;
  int called = 0;
  std::string error;
  for (auto& ref : components)
    for (auto& invoke : it->second) {
      Component* c = ref.get();
      // Tested before each invoker, because an earlier call may have destroyed this component.
      if (!c || c->isDestroying()) break;
      Outcome outcome = Outcome::OtherType;
      bool returned = false;
      Guarded(c, hook.c_str(), [&] {
        outcome = invoke(*c, argument, error);
        returned = true;
      });
      if (!returned) outcome = Outcome::Called;  // the operation itself threw; the guard logged it
      if (outcome == Outcome::Called) ++called;
      if (outcome == Outcome::BadArgument) ReportOnce(target, name, error);
    }
  // A wrong argument leaves `error` set and has been reported already; only a complete lack of
  // takers is reported here.
  if (called == 0 && error.empty()) ReportOnce(target, name, "no component has this operation");
  return called;
}
