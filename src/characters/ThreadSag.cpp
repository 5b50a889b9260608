/*
 * Spreads the points between the thread's two ends along a sagging curve, with a depth that
 * follows from the cord's length and the current span.
 */
#include "characters/ThreadSag.h"

#include <cmath>

#include "characters/ThreadRenderer.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(ThreadSag);

void ThreadSag::Fields(FieldList<ThreadSag>& f) {
  f.Add("length", &ThreadSag::length).Add("gravity", &ThreadSag::gravity);
}

float ThreadSag::SagOf(float length, float span) {
  // A parabola of sag s over span d is about d + 8 s² / 3d long; near no span the cord hangs
  // doubled, half its length deep.
  if (span >= length) return 0;
  // For length 2 and span 1 this gives about 0.61 against 0.25 from the slack term, so the
  // parabola wins; at span 0 it gives 0 and the slack term gives 1.
  float parabola = std::sqrt(3 * span * (length - span) / 8);
  return std::fmax(parabola, (length - span) * 0.5f * (1 - span / length));
}

void ThreadSag::LateUpdate() {
  auto thread = GetComponent<ThreadRenderer>();
  if (!thread || thread->arrayOfThreadPoints.size() < 3) return;
  const auto& points = thread->arrayOfThreadPoints;
  Vector3 first = points.front()->transform.position(), last = points.back()->transform.position();
  Vector3 chord = last - first;
  float span = std::hypot(chord.x, chord.y);
  Vector2 across = gravity;
  // Ends that nearly coincide have no usable direction, so gravity is taken whole and the division
  // by span is avoided.
  if (span > 1e-5f) {
    Vector2 along{chord.x / span, chord.y / span};
    float g = gravity.x * along.x + gravity.y * along.y;
    across = {gravity.x - g * along.x, gravity.y - g * along.y};
  }
  float sag = SagOf(length, span);
  const size_t n = points.size();
  for (size_t i = 1; i + 1 < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // The factor 4t(1 - t) is 1 at the middle and 0 at both ends; with five points the inner ones
    // get 0.75, 1 and 0.75 of the sag.
    float drop = sag * 4 * t * (1 - t);
    Vector3 p = Vector3::Lerp(first, last, t);
    points[i]->transform.SetPosition({p.x + across.x * drop, p.y + across.y * drop, p.z});
  }
}
