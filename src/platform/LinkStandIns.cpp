// Weak stand-ins for engine services whose code is written alongside this branch, so that the
// content layer and the headless backend link and run before that code arrives. The real
// definitions replace these at link time; delete this file once they are in.
#include "platform/camera/Camera.h"
#include "platform/physics/LayerMask.h"

// Only the built-in layer is known until the layer settings are read.
__attribute__((weak)) int LayerMask::NameToLayer(const std::string& name) { return name == "Default" ? 0 : -1; }
__attribute__((weak)) std::string LayerMask::LayerToName(int layer) { return layer == 0 ? "Default" : ""; }

// No camera component exists yet, so world positions cannot be placed on the screen.
__attribute__((weak)) Camera* Camera::main() { return nullptr; }
__attribute__((weak)) Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return world; }
