/*
 * Projects a world point onto the screen and lays a canvas element over it, on enabling and in
 * every LateUpdate.
 */
#include "games/PinnedToWorld.h"

#include "platform/camera/Camera.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

REGISTER_COMPONENT(PinnedToWorld);

void PinnedToWorld::Fields(FieldList<PinnedToWorld>& f) {
  f.Add("target", &PinnedToWorld::target).Add("pixelsPerUnit", &PinnedToWorld::pixelsPerUnit);
}

void PinnedToWorld::OnEnable() { Follow(); }

void PinnedToWorld::LateUpdate() { Follow(); }

void PinnedToWorld::Follow() {
  Camera* camera = Camera::main();
  Canvas* canvas = Canvas::Of(*gameObject());
  Ref<RectTransform> rect = GetComponent<RectTransform>();
  // pixelsPerUnit divides below, so 0 must not pass.
  if (!camera || !canvas || !rect || !target || pixelsPerUnit <= 0) return;
  float canvasScale = canvas->scaleFactor();
  Vector3 screen = camera->WorldToScreenPoint(target->transform.position());
  rect->SetAnchoredPosition({screen.x / canvasScale, screen.y / canvasScale});
  // With 200 screen pixels to a world unit, a canvas scale of 2 and pixelsPerUnit 100, the scale
  // is 200 / (2 * 100) = 1.
  float scale = camera->pixelsPerUnit() / (canvasScale * pixelsPerUnit);
  transform().SetLocalScale({scale, scale, 1});
}
