#pragma once
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

// A prop runs its design check (the one `playtown --validate` runs on content) before its first
// frame. A prop with a problem logs one line, "Street/Lamp (SwitcherObject) does nothing: ...",
// and stays inert: its handlers return at once.
template <class Prop>
bool PassesDesignCheck(const Prop& prop) {
  std::vector<std::string> problems;
  prop.CheckDesign(problems);
  if (problems.empty()) return true;
  std::string line = prop.gameObject()->path() + " (" + prop.TypeName() + ") does nothing: " + problems.front();
  for (size_t i = 1; i < problems.size(); ++i) line += "; " + problems[i];
  Debug::Log(line);
  return false;
}
