/*
 * Bends a chain of joints until its end meets a goal, working on a flat copy of the chain rather
 * than on the transforms. SolveTowards reads each pivot's screen position and each joint's local z
 * angle into points_ and angles_, turns those over repeated passes, and writes only the final
 * angles back. LateUpdate runs CheckDesign once and from then on either solves on each call or
 * stays idle. Calling Solve or SolveTowards directly skips that check, so the joints must already
 * be set.
 */
#include "platform/anim/IkChain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(IkChain);

void IkChain::Fields(FieldList<IkChain>& f) {
  f.Add("joints", &IkChain::joints)
      .Add("end", &IkChain::end)
      .Add("target", &IkChain::target)
      .Add("iterations", &IkChain::iterations)
      .Add("tolerance", &IkChain::tolerance)
      .Add("angleLimits", &IkChain::angleLimits)
      .Add("keepEndRotation", &IkChain::keepEndRotation);
}

namespace {
constexpr float kRadToDeg = 180.0f / Mathf::PI;
constexpr float kDegToRad = Mathf::PI / 180.0f;

// An angle of [0, 360) as one of (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

// Takes the angle as its cosine and sine, so one pair serves all the points below a joint. With
// cosA 0 and sinA 1, a quarter turn, (2, 1) about (1, 1) becomes (1, 2).
Vector2 RotatedAbout(Vector2 point, Vector2 pivot, float cosA, float sinA) {
  Vector2 d = point - pivot;
  return {pivot.x + d.x * cosA - d.y * sinA, pivot.y + d.x * sinA + d.y * cosA};
}
}  // namespace

void IkChain::CheckDesign(std::vector<std::string>& problems) const {
  if (joints.empty()) problems.push_back("it has no joints");
  for (size_t i = 0; i < joints.size(); ++i)
    if (!joints[i]) problems.push_back("joints[" + std::to_string(i) + "] is not set");
    else if (i > 0 && joints[i - 1] && !joints[i]->transform.IsChildOf(&joints[i - 1]->transform))
      problems.push_back("joints[" + std::to_string(i) + "] is not below joints[" + std::to_string(i - 1) + "]");
  if (!end) problems.push_back("it has no end");
  else if (!joints.empty() && joints.back() && !end->transform.IsChildOf(&joints.back()->transform))
    problems.push_back("its end is not below its last joint");
  if (!target) problems.push_back("it has no target");
  if (!angleLimits.empty() && angleLimits.size() != joints.size())
    problems.push_back("it has " + std::to_string(angleLimits.size()) + " angle limits for " +
                       std::to_string(joints.size()) + " joints");
  for (size_t i = 0; i < angleLimits.size(); ++i)
    if (angleLimits[i].x > angleLimits[i].y)
      problems.push_back("angleLimits[" + std::to_string(i) + "] has its minimum above its maximum");
}

void IkChain::LateUpdate() {
  if (!checked_) {
    checked_ = true;
    std::vector<std::string> problems;
    CheckDesign(problems);
    broken_ = !problems.empty();
    if (broken_) Debug::Log(gameObject()->path() + " (IkChain) does not solve: " + problems.front());
  }
  if (!broken_) Solve();
}

bool IkChain::Solve() { return target && SolveTowards(target->transform.position()); }

bool IkChain::SolveTowards(Vector3 goal) {
  const size_t n = joints.size();
  if (n == 0 || !end) return false;
  if (keepEndRotation && !endRotationTaken_) {
    // Taken before this solve turns any joint, since turning them carries the end along.
    endRotation_ = end->transform.rotation();
    endRotationTaken_ = true;
  }
  // The chain as points on the screen: the joints' pivots, then the end.
  std::vector<Vector2>& points = points_;
  std::vector<float>& angles = angles_;
  points.clear();
  angles.clear();
  for (auto& joint : joints) {
    points.push_back(joint->transform.position());
    angles.push_back(Signed(joint->transform.localEulerAngles().z));
  }
  points.push_back(end->transform.position());
  const bool limited = angleLimits.size() == n;
  const Vector2 to{goal.x, goal.y};
  const float reach = tolerance * tolerance;
  auto close = [&] {
    Vector2 d = points[n] - to;
    return d.x * d.x + d.y * d.y <= reach;
  };

  for (int pass = 0; pass < iterations && !close(); ++pass) {
    const Vector2 endBefore = points[n];
    // Each turn moves the end that the next joint up measures from, so the points must stay
    // current within the pass.
    for (size_t i = n; i-- > 0;) {
      Vector2 toEnd = points[n] - points[i], toGoal = to - points[i];
      // With the end or the goal on the pivot there is no direction to turn from or to.
      if (toEnd.magnitude() < 1e-6f || toGoal.magnitude() < 1e-6f) continue;
      float turn = std::atan2(toEnd.x * toGoal.y - toEnd.y * toGoal.x, toEnd.x * toGoal.x + toEnd.y * toGoal.y) * kRadToDeg;
      float wanted = angles[i] + turn;
      // From 30 degrees with a turn of 90 and a maximum of 90, wanted falls from 120 to 90 and the
      // turn applied becomes 60; rotating the points by the full 90 would part them from the
      // angles.
      if (limited) wanted = std::clamp(wanted, angleLimits[i].x, angleLimits[i].y);
      turn = wanted - angles[i];
      angles[i] = wanted;
      float c = std::cos(turn * kDegToRad), s = std::sin(turn * kDegToRad);
      for (size_t j = i + 1; j <= n; ++j) points[j] = RotatedAbout(points[j], points[i], c, s);
    }
    // A pass that left the end where it was (stretched out, or held by the limits) is the last.
    Vector2 moved = points[n] - endBefore;
    if (moved.x * moved.x + moved.y * moved.y < 1e-12f) break;
  }

  for (size_t i = 0; i < n; ++i) {
    Vector3 e = joints[i]->transform.localEulerAngles();
    joints[i]->transform.SetLocalRotation(Quaternion::Euler(e.x, e.y, angles[i]));
  }
  // Must follow the joint writes, which turn the end with them. The end's own rotation does not
  // move its pivot, so close() still holds.
  if (keepEndRotation) end->transform.SetRotation(endRotation_);
  return close();
}
