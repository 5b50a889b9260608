#pragma once

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

// Lets a thread hang between its ends: every frame it puts the points between the first and the
// last of the ThreadRenderer on its object on a curve that sags like a cord of `length` units.
// Ends closer than that leave slack that hangs along `gravity` (the part of it across the
// thread: a thread that runs along gravity stays straight); ends as far apart or farther pull it
// straight.
class ThreadSag : public Component {
 public:
  float length = 2;
  Vector2 gravity{0, -1};

  // Before the ThreadRenderer on the same object draws the points (put ThreadSag first).
  void LateUpdate() override;
  // The sag at the middle of a cord of `length` units whose ends are `span` apart.
  static float SagOf(float length, float span);

  static void Fields(FieldList<ThreadSag>& f);
};
