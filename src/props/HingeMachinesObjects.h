#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"

// A jointed arm that follows the finger: while a press that began on this object's collider is
// dragged, the target of the arm's inverse-kinematics chain (platform/anim/IkChain) moves with the
// finger, and the chain bends the arm after it. With a focus point, the object also turns to
// face it, a tenth of a second's worth of the way each frame.
class HingeMachinesObjects : public Component {
 public:
  Vector3 offset;         // this object's position minus the target's, at the press
  Vector3 curScreenPoint;
  Vector3 curPosition;    // the target's last position (world)
  Ref<GameObject> IK_CCD;
  Ref<GameObject> focusPoint;

  void Start() override;
  // Each raises or lowers the camera pause flag for the press.
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<HingeMachinesObjects>& f);

 private:
  bool working_ = false;
};
