#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/SceneDescription.h"

class GameObject;

// The value half of reading content: objects from descriptions, built outside the world. All
// objects and components are created first, then every designer field is bound, references
// resolved among the new objects by the paths the description's files wrote. A value of the
// wrong kind or a path that resolves to nothing is a fault.
class SceneBuilder {
 public:
  // The detached objects of `roots`, parents before children (so World::AdoptDetached can take
  // them as they are). Each field that cannot be bound is added to `faults` as
  // "file: json.path: reason".
  static std::vector<std::unique_ptr<GameObject>> Build(const std::vector<ObjectDescription>& roots,
                                                        std::vector<std::string>& faults);
};
