#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"
#include "platform/render/SpriteRenderer.h"

// A board on which the child slides paper notes: it reads the primary pointer itself, takes the
// first note (in list order) under a press, and keeps the note's position within the board's
// picture, 0.6 above its bottom edge, while it is dragged. A board whose own collider is switched
// off (a pop-up over it) takes no press.
//
// Frame by frame (one of the three at most):
//   went down   press: pick the note under the pointer, play paperSound, raise the camera pause flag
//   went up     release: let go of the note, lower the flag
//   held        drag: the note follows the pointer, clamped to the board
class BlackBoardObject : public Component {
 public:
  bool getAutoChilds = false;  // take the board's children as the notes
  std::vector<Ref<GameObject>> arrayOfNotepads;
  std::shared_ptr<AudioClip> paperSound;
  Ref<SpriteRenderer> movementArea;
  float height = 0;  // half the area's height
  float width = 0;   // half the area's width
  Ref<Camera> myCamera;
  Vector3 location;
  Ref<GameObject> selectedItem;
  bool stop = false;
  Vector3 offset;
  Vector3 curScreenPoint;
  Vector3 curPosition;

  void Start() override;
  void Update() override;

  void CheckDesign(std::vector<std::string>& problems) const;
  static void Fields(FieldList<BlackBoardObject>& f);

 private:
  void Press();
  void Drag();
  void Release();

  bool working_ = false;
};
