#pragma once
#include <string>

#include "platform/reflect/FieldContext.h"

// The world's objects by scene path ("Street/Bench/Point 2"): the first match at each step, in
// hierarchy order, objects being destroyed skipped. Also the field context of tools that write
// or read the live scene (the state dump).
class ScenePaths final : public FieldContext {
 public:
  static GameObject* Find(const std::string& path);
  GameObject* FindObject(const std::string& path) const override { return Find(path); }
  std::string PathOf(const GameObject* object) const override;
};
