#pragma once

#include <string>

#include "characters/ThreadRenderer.h"
#include "interaction/Interactable.h"
#include "platform/reflect/Fields.h"

class ContentCheck;

// A draggable item on a thread tied to a fixed anchor (a dog on its lead, a balloon on its
// string): it can be carried to a listed placing area, a hand for example, with the thread
// stretched from the anchor; let go anywhere else it slides home. Its thread is made from
// ThreadTemplate when it is first enabled and kept: re-anchored and shown each time the item is
// enabled, hidden while it is disabled, destroyed with it.
class AttacherObjects : public Interactable {
 public:
  Ref<GameObject> startingStaticPoint;
  Ref<GameObject> endingMovingPoint;
  Ref<GameObject> ThreadTemplate;  // an inactive object of the scene with a ThreadRenderer
  std::string threadMaterial;
  Color threadColor;
  float threadWidth = 0.05f;

  Ref<ThreadRenderer> threadUsing;
  Ref<GameObject> endPoint;
  Vector3 initialPosition;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  // Keeps the thread's last point on endingMovingPoint, before the thread draws.
  void LateUpdate() override;
  void InteractedWith() override;
  // Back to its initial parent, scale, rotation and depth, sliding home in 0.25 s.
  void ResetAttacherObject();

  static void Fields(FieldList<AttacherObjects>& f);
  static void CheckContent(ContentCheck& check);

 private:
  void MakeThread();
};
