/*
 * Lets the player drag notes across a board. Start checks the setup, measures the board and may
 * gather the notes; after that Update calls at most one of Press, Drag and Release per frame.
 * selectedItem ties them together: Press sets it, and the other two do nothing while it is empty.
 */
#include "props/BlackBoardObject.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "props/CameraController.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(BlackBoardObject);

void BlackBoardObject::Fields(FieldList<BlackBoardObject>& f) {
  f.Add("getAutoChilds", &BlackBoardObject::getAutoChilds)
      .Add("arrayOfNotepads", &BlackBoardObject::arrayOfNotepads)
      .Add("paperSound", &BlackBoardObject::paperSound);
}

void BlackBoardObject::CheckDesign(std::vector<std::string>& problems) const {
  if (!GetComponent<SpriteRenderer>()) problems.push_back("the board has no SpriteRenderer to keep the notes on");
  // Start replaces the list with the children in this mode, so the children are checked and the
  // list is not.
  if (getAutoChilds) {
    for (Transform* child : transform().children())
      if (!child->gameObject()->GetComponent<SpriteRenderer>())
        problems.push_back("the note '" + child->gameObject()->path() + "' has no SpriteRenderer");
    return;
  }
  for (size_t i = 0; i < arrayOfNotepads.size(); ++i)
    if (!arrayOfNotepads[i] || !arrayOfNotepads[i]->GetComponent<SpriteRenderer>())
      problems.push_back("arrayOfNotepads[" + std::to_string(i) + "] is no note with a SpriteRenderer");
}

void BlackBoardObject::Start() {
  working_ = PassesDesignCheck(*this);
  if (!working_) return;
  myCamera = Camera::main();
  movementArea = GetComponent<SpriteRenderer>();
  Vector3 size = movementArea->bounds().size();
  // Half sizes, because Drag measures the limits from the board's position.
  width = size.x * 0.5f;
  height = size.y * 0.5f;
  if (getAutoChilds) {
    arrayOfNotepads.clear();
    for (Transform* child : transform().children()) arrayOfNotepads.push_back(child->gameObject());
  }
}

void BlackBoardObject::Update() {
  if (!working_ || !myCamera) return;
  if (Input::GetMouseButtonDown(0)) Press();
  else if (Input::GetMouseButtonUp(0)) Release();
  else if (Input::GetMouseButton(0)) Drag();
}

void BlackBoardObject::Press() {
  Vector3 world = myCamera->ScreenToWorldPoint(Input::mousePosition());
  location = {world.x, world.y, 0};
  if (Ref<Collider2D> own = GetComponent<Collider2D>(); own && !own->enabled()) return;
  auto note = std::find_if(arrayOfNotepads.begin(), arrayOfNotepads.end(), [&](const Ref<GameObject>& n) {
    // The renderer is used without a null check here; CheckDesign reports any note that has none.
    return n->GetComponent<SpriteRenderer>()->bounds().Contains(location);
  });
  if (note == arrayOfNotepads.end()) return;
  SoundManager::instance->PlayEffect(paperSound);
  CameraController::stop = true;
  stop = true;
  selectedItem = *note;
  Vector3 pointer = Input::mousePosition();
  // Keeps the grabbed spot under the pointer: a note at x = 3 pressed at 3.5 gives offset -0.5, so
  // a pointer at 5 puts it at 4.5.
  offset = selectedItem->transform.position() - myCamera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
}

void BlackBoardObject::Drag() {
  if (!selectedItem) return;
  Vector3 pointer = Input::mousePosition();
  curScreenPoint = {pointer.x, pointer.y, 0};
  curPosition = myCamera->ScreenToWorldPoint(curScreenPoint) + offset;
  Vector3 area = movementArea->transform().position();
  // Limits the note's position, not its edges, so its picture may stick out. A board at x = 2 with
  // half width 4 allows -2 to 6.
  curPosition.x = std::clamp(curPosition.x, area.x - width, area.x + width);
  // std::clamp needs its low bound no higher than its high one, so the board must be at least 0.6
  // high.
  curPosition.y = std::clamp(curPosition.y, area.y - height + 0.6f, area.y + height);
  selectedItem->transform.SetPosition(curPosition);
}

void BlackBoardObject::Release() {
  // After a press that took no note the camera flag is left alone, as something else may have
  // raised it.
  if (!selectedItem) return;
  CameraController::stop = false;
  selectedItem = nullptr;
  stop = false;
}
