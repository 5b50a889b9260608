#pragma once

#include "platform/render/Renderer.h"

// Keeps the renderers on its object at the sorting layer of `leader` and at the leader's order
// plus `orderOffset`, so a piece drawn over or under another (a sleeve over its arm, the forearm
// under the upper arm) stays so whatever changes the leader's depth. Applied to every follower,
// active or not, once a frame right after the animation step (ApplyAll), so an animation event
// that moves a leader moves its followers in the same frame. A leader that itself follows is read
// as it stands, so a follower should follow the piece whose depth is changed directly.
class SortingFollower : public Component {
 public:
  Ref<Renderer> leader;
  int orderOffset = 0;

  SortingFollower();
  ~SortingFollower() override;

  // Gives this object's renderers (all but the leader) the leader's layer and order + orderOffset;
  // nothing while disabled or without a leader.
  void Apply();
  // Apply of every follower in the world, in creation order: the frame's step after animation.
  static void ApplyAll();

  static void Fields(FieldList<SortingFollower>& f);
};
