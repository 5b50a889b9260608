#include "platform/render/DebugMarkers.h"

namespace {
std::vector<DebugMarkers::Source>& Sources() {
  static std::vector<DebugMarkers::Source> sources;
  return sources;
}
}  // namespace

void DebugMarkers::AddSource(Source source) { Sources().push_back(std::move(source)); }

std::vector<Vector3> DebugMarkers::Collect() {
  std::vector<Vector3> points;
  for (auto& source : Sources()) source(points);
  return points;
}
