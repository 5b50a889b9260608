/*
 * Stores the points of a line and gives them back in world space. SetPosition and GetPosition
 * share one index check, which logs a bad index instead of failing, and WorldPosition goes through
 * GetPosition and so inherits it. Whether the points pass through the object's transform depends
 * on useWorldSpace, which both WorldPosition and bounds consult at each call.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/GradientCodec.h"

REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Fields(FieldList<LineRenderer>& f) {
  f.Inherit<Renderer>()
      .Add("useWorldSpace", &LineRenderer::useWorldSpace)
      .Add("startWidth", &LineRenderer::startWidth)
      .Add("endWidth", &LineRenderer::endWidth)
      .Add("colorGradient", &LineRenderer::colorGradient)
      .Add("material", &LineRenderer::material)
      .Add("positions", &LineRenderer::positions_);
}

namespace {
bool InRange(const LineRenderer& line, int index, const char* operation) {
  if (index >= 0 && index < line.positionCount()) return true;
  Debug::Log(std::string("LineRenderer.") + operation + " on '" + line.gameObject()->path() + "': index " +
             std::to_string(index) + " is outside 0.." + std::to_string(line.positionCount() - 1));
  return false;
}
}  // namespace

// A negative count empties the line; cast to size_t unclamped, it would ask for an enormous size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (InRange(*this, index, "SetPosition")) positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return InRange(*this, index, "GetPosition") ? positions_[static_cast<size_t>(index)] : Vector3{};
}

Vector3 LineRenderer::WorldPosition(int index) const {
  Vector3 p = GetPosition(index);
  return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return {transform().position(), {}};
  Matrix4x4 world = transform().localToWorldMatrix();
  auto toWorld = [&](Vector3 p) { return useWorldSpace ? p : world.MultiplyPoint(p); };
  Bounds box{toWorld(positions_.front()), {}};
  for (Vector3 p : positions_) box.Encapsulate({toWorld(p), {}});
  // Widths of 0.1 and 0.3 grow the box by 0.15 on each side in x and y; depth is not widened.
  float half = std::max(startWidth, endWidth) * 0.5f;
  box.extents += Vector3(half, half, 0);
  return box;
}
