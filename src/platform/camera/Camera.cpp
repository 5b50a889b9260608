/*
 * Keeps a list of living cameras, which each joins on construction and leaves on destruction, and
 * converts between screen and world positions. Both conversions use the same scale and centre, so
 * they undo each other up to rounding.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(Camera);

void Camera::Fields(FieldList<Camera>& f) {
  f.Add("orthographicSize", &Camera::orthographicSize).Add("aspectOverride", &Camera::aspectOverride);
}

namespace {
// Never freed: cameras still alive at exit unregister after other statics are gone.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*>& cameras = *new std::vector<Camera*>;
  return cameras;
}

bool Usable(const Camera* c) { return c->gameObject() && !c->isDestroying() && c->isActiveAndEnabled(); }

float Pixels(int size) { return static_cast<float>(std::max(size, 1)); }
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

float Camera::aspect() const {
  return aspectOverride > 0 ? aspectOverride : Pixels(Screen::width) / Pixels(Screen::height);
}

// The smaller scale wins, so the whole view fits. Size 5 in 1280 × 720 gives 72 by height; with
// aspect 4/3 in 720 × 720 the width allows only 54, which is used. The tiny minimum size prevents
// division by zero.
float Camera::PixelsPerUnit(float orthographicSize, float aspect, float width, float height) {
  float viewHeight = std::max(orthographicSize, 1e-6f) * 2;
  float byHeight = height / viewHeight;
  return aspect > 0 ? std::min(byHeight, width / (viewHeight * aspect)) : byHeight;
}

float Camera::pixelsPerUnit() const {
  // Passes the override, not aspect(): 0 leaves the height alone to decide.
  return PixelsPerUnit(orthographicSize, aspectOverride, Pixels(Screen::width), Pixels(Screen::height));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float ppu = pixelsPerUnit();
  Vector3 centre = transform().position();
  return {centre.x + (screen.x - Pixels(Screen::width) * 0.5f) / ppu,
          centre.y + (screen.y - Pixels(Screen::height) * 0.5f) / ppu, centre.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  float ppu = pixelsPerUnit();
  Vector3 centre = transform().position();
  return {Pixels(Screen::width) * 0.5f + (world.x - centre.x) * ppu,
          Pixels(Screen::height) * 0.5f + (world.y - centre.y) * ppu, world.z - centre.z};
}

// A usable tagged camera ends the search at once; the first usable one is only remembered in case
// no tag turns up.
Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!Usable(c)) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}
