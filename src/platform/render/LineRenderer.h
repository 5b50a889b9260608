#pragma once

#include <string>
#include <vector>

#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

// A line through a list of points (a thread, a rope): its width runs from startWidth to endWidth
// and its colour along colorGradient, both by the fraction of the line's length.
class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;  // false: points are in the object's local space
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Gradient colorGradient;
  std::string material;  // name of the material the backend draws with; empty for plain colour

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; points past the count are dropped.
  void SetPositionCount(int count);
  // An index outside 0 .. positionCount-1 logs one line and changes nothing (reads give zero).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }
  // Point `index` in world space.
  Vector3 WorldPosition(int index) const;
  // The box of the world points, grown by half the wider width.
  Bounds bounds() const override;

  static void Fields(FieldList<LineRenderer>& f);

 private:
  std::vector<Vector3> positions_;
};
