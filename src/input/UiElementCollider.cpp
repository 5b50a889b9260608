/*
 * Turns two opposite corners of the element's screen rectangle into world points through the main
 * camera, then centres this object between them and sizes its box to span them. Fit runs again
 * each LateUpdate because a camera move changes the result even when the UI stands still.
 */
#include "input/UiElementCollider.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(UiElementCollider);

void UiElementCollider::Fields(FieldList<UiElementCollider>& f) { f.Add("element", &UiElementCollider::element); }

void UiElementCollider::CheckDesign(std::vector<std::string>& problems) const {
  if (!element) problems.push_back("element is not set");
  if (!GetComponent<BoxCollider2D>()) problems.push_back("it has no BoxCollider2D to fit");
}

void UiElementCollider::Fit() {
  Ref<BoxCollider2D> box = GetComponent<BoxCollider2D>();
  Camera* camera = Camera::main();
  if (!box || !camera) return;
  // An unset element counts as not shown, so the box is switched off.
  bool shown = element && element->gameObject()->activeInHierarchy();
  if (box->enabled() != shown) box->SetEnabled(shown);
  if (!shown) return;
  Rect r = element->screenRect();
  Vector3 low = camera->ScreenToWorldPoint({r.x, r.y, 0});
  Vector3 high = camera->ScreenToWorldPoint({r.xMax(), r.yMax(), 0});
  Vector3 at{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, transform().position().z};
  Vector3 scale = transform().lossyScale();
  // The box size is in local units, so the world size is divided by the scale: 3 units wide at
  // scale 2 gives 1.5. The absolute value keeps it positive under a mirrored scale.
  Vector2 size{std::abs((high.x - low.x) / scale.x), std::abs((high.y - low.y) / scale.y)};
  // Moved only when it changes, so a still screen is not drawn again.
  if (Vector3::Distance(at, transform().position()) > 1e-5f) transform().SetPosition(at);
  if (box->offset() != Vector2{0, 0}) box->SetOffset({0, 0});
  if (std::abs(box->size().x - size.x) > 1e-5f || std::abs(box->size().y - size.y) > 1e-5f) box->SetSize(size);
}
