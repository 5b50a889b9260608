#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"

// A jointed limb that reaches for a target, solved by cyclic coordinate descent: each pass turns
// the joints about the screen's axis, the last joint first, each by the angle that points the end
// at the target, within the joint's limits. It solves in its LateUpdate, after game code has moved
// the target and before the animators' evaluation, so a solved chain is not also animated.
//
// The joints are body-piece objects, root first, each a descendant of the one before, and `end`
// (the point that reaches) is a descendant of the last joint. The joints and their parents turn
// only about the screen's axis and have uniform, positive scales, so turning a joint by an angle
// turns everything below it by that angle on the screen.
class IkChain : public Component {
 public:
  std::vector<Ref<GameObject>> joints;
  Ref<GameObject> end;
  Ref<GameObject> target;
  int iterations = 10;
  float tolerance = 0.005f;  // world units: a pass stops once the end is this close to the target
  // Empty: every joint turns freely. Otherwise one (min, max) per joint: the joint's local z angle
  // in degrees, in (-180, 180], anticlockwise positive.
  std::vector<Vector2> angleLimits;
  // The end keeps the world rotation it had before the first solve (a crane's hook hangs down).
  bool keepEndRotation = false;

  // Turns the joints towards the target now; true when the end is within `tolerance` of it.
  bool Solve();
  // The solve with the target at `goal` (world units; z is ignored).
  bool SolveTowards(Vector3 goal);
  // Before its first solve a chain checks its pieces; a broken one logs one line and never solves.
  void LateUpdate() override;

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<IkChain>& f);

 private:
  bool checked_ = false;
  bool broken_ = false;
  bool endRotationTaken_ = false;
  Quaternion endRotation_;
  // The chain's points and angles while it is solved, kept so that a solve allocates nothing.
  std::vector<Vector2> points_;
  std::vector<float> angles_;
};
