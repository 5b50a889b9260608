#pragma once
#include <nlohmann/json.hpp>
#include <string>

// The state of the world as JSON, for tests, scripted runs and debugging:
//   {"scene": name, "frame": n, "time": seconds, "objects": [ {"path", "name", "parent" (path or
//    null), "active", "activeInHierarchy", "tag", "layer", "position", "localPosition",
//    "rotation", "localRotation" (Euler degrees), "scale" (local), "lossyScale",
//    "renderers": [ {"type", "sortingLayer", "sortingOrder"} ],
//    "components": [ {"type", "enabled", "fields": {designer fields}} ]} ]}
// Objects come in hierarchy order; positions and rotations are world values unless "local";
// numbers are rounded to 1/10000.
class StateDump {
 public:
  static nlohmann::json Capture();
  // The file form of a dump: one top-level key a line and one object a line, so dumps diff well.
  static std::string ToText(const nlohmann::json& dump);
};
