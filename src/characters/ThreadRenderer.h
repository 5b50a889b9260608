#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/LineRenderer.h"

// The drawn thread of a tethered item (a lead, a string): its line renderer runs through the
// thread's points every frame, first at the anchor, last at the item. What moves the points in
// between is the template's own business (a ThreadSag lets them hang).
class ThreadRenderer : public Component {
 public:
  std::vector<Ref<GameObject>> arrayOfThreadPoints;
  Ref<LineRenderer> myThreadRenderer;
  int length = 0;

  void Start() override;
  // Late in the frame, after the item has put the last point on itself (AttacherObjects) and
  // the points in between have moved.
  void LateUpdate() override;

  static void Fields(FieldList<ThreadRenderer>& f);
};
