/*
 * Drives the strip from three shared touch events and a button, with tweens doing every slide.
 * Start places the strip, records the closed positions and runs ClosePanel, so the strip ends up
 * inactive until the button calls OpenPanel. `stop` gates the touch handlers: it drops only when
 * an opening slide completes and rises as soon as closing begins. During a drag,
 * ItemMover::selectedItem decides what happens: with nothing carried the strip scrolls, while a
 * carried character goes through MakeRoomFor and, on release, TakeIn. Which points are taken is
 * stored nowhere but in the hierarchy, so reparenting a character is what frees or fills a point.
 */
#include "characters/CharacterBarController.h"

#include <string>

#include "characters/AttacherObjects.h"
#include "characters/CharacterManager.h"
#include "input/MainScript.h"
#include "interaction/ItemMover.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/render/SkinnedSpriteMesh.h"
#include "platform/tween/Tween.h"
#include "statics/CameraControllerStatics.h"

REGISTER_COMPONENT(CharacterBarController);

void CharacterBarController::Fields(FieldList<CharacterBarController>& f) {
  f.Add("isScrollingOff", &CharacterBarController::isScrollingOff)
      .Add("isAutoGetStandingPoints", &CharacterBarController::isAutoGetStandingPoints)
      .Add("arrayOfStandingPoints", &CharacterBarController::arrayOfStandingPoints)
      .Add("CharacterScalingUpFactor", &CharacterBarController::CharacterScalingUpFactor)
      .Add("CharacterScalingDownFactor", &CharacterBarController::CharacterScalingDownFactor)
      .Add("MakeScalingUpFactor_CharacterScale", &CharacterBarController::MakeScalingUpFactor_CharacterScale)
      .Add("characterPanelTransform", &CharacterBarController::characterPanelTransform)
      .Add("ButtonYPositionWithHiddenPanel", &CharacterBarController::ButtonYPositionWithHiddenPanel)
      .Add("ButtonYPositionWithShowingPanel", &CharacterBarController::ButtonYPositionWithShowingPanel);
}


namespace {
constexpr float kSlide = 0.8f;

// Gives null, after a log line, for an object without the component; callers test the result and
// pass over that object.
CharacterManager* CharacterOf(GameObject* object) {
  auto character = object->GetComponent<CharacterManager>();
  if (!character) Debug::Log("'" + object->path() + "' stands in the character bar without a CharacterManager");
  return character.get();
}

void SetDraggable(const std::vector<GameObject*>& characters, bool draggable) {
  for (GameObject* o : characters)
    if (auto* character = CharacterOf(o)) character->isAllowToDrag = draggable;
}

// A character need not carry an area of its own; without one nothing happens.
void SetOwnAreaEnabled(GameObject* character, bool enabled) {
  if (auto own = character->GetComponent<PlacingObjectData>()) own->SetEnabled(enabled);
}
}  // namespace

// The list is a snapshot built from the hierarchy on each call, so callers can tween or reparent
// the characters while looping over it. Null entries and empty points are skipped.
std::vector<GameObject*> CharacterBarController::StandingCharacters() const {
  std::vector<GameObject*> out;
  for (auto& point : arrayOfStandingPoints)
    if (point && point->transform.childCount() > 0) out.push_back(point->transform.GetChild(0)->gameObject());
  return out;
}

// Tests the renderer's current world bounds, so the answer follows the strip as it slides and
// scrolls.
bool CharacterBarController::OverStrip(Vector3 world) const { return myBarRenderer->bounds().Contains(world); }

void CharacterBarController::Start() {
  myCamera = Camera::main();
  myBarRenderer = GetComponent<SpriteRenderer>();
  // This moves the strip to its closed place, so it has to run before CalculatePositionsData
  // records that y as the one ClosePanel returns to.
  SetPanelRelatedSettings();
  CalculatePositionsData();
  if (isAutoGetStandingPoints) {
    arrayOfStandingPoints.clear();
    for (Transform* child : transform().children()) arrayOfStandingPoints.push_back(child->gameObject());
  }
  // originalScale is what a character takes on when it settles in a placing area, so this makes it
  // keep its bar size there.
  if (MakeScalingUpFactor_CharacterScale)
    for (GameObject* o : StandingCharacters())
      if (auto* character = CharacterOf(o)) character->originalScale = {CharacterScalingUpFactor, CharacterScalingUpFactor, 1};
  characterPanelButton = characterPanelTransform->GetComponent<Button>();
  characterPanelButton->onClick.AddListener(this, [this] { PanelButtonFunction(); });
  // Needs the button and the recorded positions set above. It also deactivates the strip once its
  // slide ends.
  ClosePanel();
}

// The strip is inactive while closed, so the subscriptions last only from the start of an opening
// to the end of a closing.
void CharacterBarController::OnEnable() {
  MainScript::OnMouseDown.Subscribe(this, &CharacterBarController::OnTouchBegin);
  MainScript::OnMouseMoved.Subscribe(this, &CharacterBarController::OnTouchMoved);
  MainScript::OnMouseEnded.Subscribe(this, &CharacterBarController::OnTouchEnded);
}

void CharacterBarController::OnDisable() {
  MainScript::OnMouseDown.Unsubscribe(this, &CharacterBarController::OnTouchBegin);
  MainScript::OnMouseMoved.Unsubscribe(this, &CharacterBarController::OnTouchMoved);
  MainScript::OnMouseEnded.Unsubscribe(this, &CharacterBarController::OnTouchEnded);
}

void CharacterBarController::SetPanelRelatedSettings() {
  float H = myBarRenderer->bounds().size().y;
  panelHeight = H;
  // Just below the view's bottom edge, so that sliding the camera down by the strip's height
  // shows all of it (the bottom of a background taller than the view would leave it cut off).
  Vector3 at = transform().position();
  // With the camera at y 0, orthographicSize 5 and a strip 2 high, the centre goes to -6 and the
  // top edge lies on the view's bottom edge at -5.
  transform().SetPosition({at.x, myCamera->transform().position().y - myCamera->orthographicSize - 0.5f * H, at.z});
  homeX_ = transform().localPosition().x;
  ComputeLimits();
  // The flag is cleared before the method calls itself, which ends the recursion after one more
  // pass; that pass works out height, place and limits for the new size. fitsView_ remembers the
  // choice for later window sizes.
  if (isScrollingOff) {
    isScrollingOff = false;
    fitsView_ = true;
    Vector2 drawn = myBarRenderer->drawnSize();
    myBarRenderer->drawMode = SpriteDrawMode::Sliced;
    // minimum_CameraX is the gap between half the view and half the strip when the strip's home is
    // x 0. Unscaled, a strip 20 wide in a view 24 wide gives 12 - 10 = 2, and 20 + 2 * 2 = 24; one
    // 30 wide gives -3, and 30 - 6 = 24.
    myBarRenderer->size = {drawn.x + 2 * minimum_CameraX, drawn.y};
    SetPanelRelatedSettings();
  }
}

// The limits are the local x at which an edge of the strip meets the view's edge. With home x 0, a
// strip 30 wide, orthographicSize 5 and a 1600 by 800 window, half the view is 10 wide, so x runs
// from -15 + 10 = -5 to 15 - 10 = 5. The screen size used is kept so that FollowScreenSize can
// tell when it is out of date.
void CharacterBarController::ComputeLimits() {
  limitsWidth_ = Screen::width;
  limitsHeight_ = Screen::height;
  float hv = myCamera->orthographicSize * static_cast<float>(limitsWidth_) / static_cast<float>(limitsHeight_);
  float W = myBarRenderer->bounds().size().x;
  minimum_CameraX = homeX_ - 0.5f * W + hv;
  maximum_CameraX = homeX_ + 0.5f * W - hv;
}

// The window can be resized while the game runs. Only the width is followed: the strip's height
// and its place below the view depend on the camera alone, and an open bar stays where it is.
void CharacterBarController::FollowScreenSize() {
  if (Screen::width == limitsWidth_ && Screen::height == limitsHeight_) return;
  ComputeLimits();
  if (fitsView_) {
    // The same correction as for isScrollingOff, starting from the present size: an unscaled strip
    // 24 wide in a view now 20 wide has a minimum of -2 and becomes 20 wide. The limits are then
    // computed again from the new bounds.
    myBarRenderer->size = {myBarRenderer->size.x + 2 * minimum_CameraX, myBarRenderer->size.y};
    ComputeLimits();
  }
  // A strip narrower than the view (its limits crossed) stays put until a finger scrolls it.
  if (minimum_CameraX > maximum_CameraX) return;
  Vector3 local = transform().localPosition();
  transform().SetLocalPosition({Clamped(local.x), local.y, local.z});
}

// The order of the tests matters only for crossed limits: with a minimum of 2 and a maximum of -2,
// x 0 gives 2 and x 3 gives -2.
float CharacterBarController::Clamped(float x) const {
  // Below the lowest limit the strip stops there, otherwise above the highest there, as the
  // camera's pan clamps (a strip narrower than the view has its limits crossed).
  if (x < minimum_CameraX) return minimum_CameraX;
  if (x > maximum_CameraX) return maximum_CameraX;
  return x;
}

void CharacterBarController::Update() { FollowScreenSize(); }

void CharacterBarController::CalculatePositionsData() {
  myCamera = Camera::main();
  originalPositionY = transform().localPosition().y;
  cameraInitPositionY = myCamera->transform().position().y;
}

void CharacterBarController::OpenPanel() {
  // The button stays off for the whole slide, so a second press cannot start an opposite set of
  // tweens on the same objects.
  characterPanelButton->interactable = false;
  CameraControllerStatics::stop = true;
  gameObject()->SetActive(true);
  // Update does not run on an inactive strip, so a window resized while the bar was closed is
  // caught up with here.
  FollowScreenSize();
  ScaleUpCharacter();
  Tween::MoveLocalY(characterPanelTransform.get(), ButtonYPositionWithShowingPanel, kSlide);
  Tween::MoveLocalY(gameObject(), originalPositionY + panelHeight, kSlide);
  // The state changes only when the camera arrives. Until then `stop` keeps touches from scrolling
  // and the characters cannot be dragged off a moving strip.
  Tween::MoveY(myCamera->gameObject(), cameraInitPositionY - panelHeight, kSlide).OnComplete(this, [this] {
    CameraControllerStatics::stop = false;
    stop = false;
    characterPanelButton->interactable = true;
    isCharacterPanelOpen = true;
    SetDraggable(StandingCharacters(), true);
  });
}

void CharacterBarController::ClosePanel() {
  characterPanelButton->interactable = false;
  CameraControllerStatics::stop = true;
  // Set at once, unlike in OpenPanel, so that touches are ignored from the first moment of the
  // slide.
  stop = true;
  SetDraggable(StandingCharacters(), false);
  // Items on threads are sent home before their characters shrink and the strip goes inactive.
  for (AttacherObjects* item : gameObject()->GetComponentsInChildren<AttacherObjects>(true)) item->ResetAttacherObject();
  ScaleDownCharacter();
  Tween::MoveLocalY(characterPanelTransform.get(), ButtonYPositionWithHiddenPanel, kSlide);
  Tween::MoveLocalY(gameObject(), originalPositionY, kSlide);
  // Deactivating waits for the camera, otherwise the strip would vanish at the start of the slide
  // instead of moving out of view.
  Tween::MoveY(myCamera->gameObject(), cameraInitPositionY, kSlide).OnComplete(this, [this] {
    CameraControllerStatics::stop = false;
    gameObject()->SetActive(false);
    characterPanelButton->interactable = true;
    isCharacterPanelOpen = false;
  });
}

void CharacterBarController::PanelButtonFunction() {
  // The character must be on a point before ClosePanel lists the standing characters, or it would
  // be neither locked nor scaled down with the others. OnTouchEnded does not test `stop`, so this
  // works in either state.
  if (ItemMover::selectedItem.get()) OnTouchEnded();
  if (stop) OpenPanel();
  else ClosePanel();
}

// Characters in the bar offer no places to put things: their own area and hand areas are switched
// off here and come back on in CharacterManager::InteractedWith, when a character is dropped in
// the scene.
void CharacterBarController::ScaleUpCharacter() {
  for (GameObject* o : StandingCharacters()) {
    Tween::Scale(o, CharacterScalingUpFactor, kSlide);
    SetOwnAreaEnabled(o, false);
    if (auto* character = CharacterOf(o))
      for (auto& hand : character->arrayOfHands)
        if (hand) hand->SetActive(false);
  }
}

void CharacterBarController::ScaleDownCharacter() {
  for (GameObject* o : StandingCharacters()) Tween::Scale(o, CharacterScalingDownFactor, kSlide);
}

int CharacterBarController::FindTheNearestChildPoint(GameObject* objectDragged) const {
  Vector3 at = objectDragged->transform.position();
  int chosen = 0;
  float best = 0;
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    float d = Vector3::Distance(at, arrayOfStandingPoints[i]->transform.position());
    // The test on i makes the first point the starting best whatever its distance, so `best` needs
    // no large initial value.
    if (i == 0 || d < best) {
      best = d;
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

int CharacterBarController::FindTheNearestChild_WithoutParent(GameObject* objectDragged) const {
  Vector3 at = objectDragged->transform.position();
  int chosen = 0;
  float best = 0;
  for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
    const Transform& point = arrayOfStandingPoints[i]->transform;
    // A taken point 1 unit away counts as 100 and loses to a free one 3 units away. When every
    // point is taken all of them tie at 100 and index 0 comes back, so the caller has to check
    // that the point is really free.
    float d = point.childCount() > 0 ? 100 : Vector3::Distance(at, point.position());
    if (i == 0 || d < best) {
      best = d;
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

// Records where the finger and the strip started. The shared camera flag stays raised until
// OnTouchEnded, and onTouchMove stays false for a touch that began off the strip, so such a touch
// can never scroll it.
void CharacterBarController::OnTouchBegin(Vector3 mosPosition) {
  Vector3 world = myCamera->ScreenToWorldPoint(mosPosition);
  location = {world.x, world.y, 0};
  if (stop || !OverStrip(location)) return;
  CameraControllerStatics::stop = true;
  TouchStartingPosition = Input::mousePosition();
  PanelStartingPostion = transform().localPosition();
  onTouchMove = true;
}

void CharacterBarController::OnTouchMoved() {
  if (stop || !onTouchMove) return;
  Vector3 pointer = Input::mousePosition();
  Vector3 world = myCamera->ScreenToWorldPoint(pointer);
  location = {world.x, world.y, 0};
  // While something is carried the strip holds still, and only a character over it has an effect.
  if (GameObject* carried = ItemMover::selectedItem.get()) {
    if (carried->CompareTag("Character") && OverStrip(carried->transform.position())) MakeRoomFor(carried);
    return;
  }
  if (!OverStrip(location)) return;
  currentTouchPosition = pointer;
  // Both ends of the drag are converted with the present camera, so only the finger's own travel
  // counts. The offset is added to the strip's starting x rather than its last one: a start at 1
  // and a finger 2 units to the right give 3, then clamped.
  Vector3 d = world - myCamera->ScreenToWorldPoint(TouchStartingPosition);
  Vector3 local = transform().localPosition();
  transform().SetLocalPosition({Clamped(PanelStartingPostion.x + d.x), local.y, local.z});
}

// Frees the point nearest the carried character by moving everyone between it and the first free
// point one place along. With the nearest a = 1 and the free b = 3, the character on 1 goes to 2
// and the one on 2 goes to 3. When a is itself that free point neither loop runs, so repeated
// calls during a drag settle down.
void CharacterBarController::MakeRoomFor(GameObject* character) {
  int a = FindTheNearestChildPoint(character);
  int b = -1;
  for (size_t i = 0; i < arrayOfStandingPoints.size() && b < 0; ++i)
    if (arrayOfStandingPoints[i]->transform.childCount() == 0) b = static_cast<int>(i);
  if (b < 0) return;  // a full bar has no room to make: the character will not be taken in
  auto shift = [&](int from, int to) {
    Transform& point = arrayOfStandingPoints[static_cast<size_t>(from)]->transform;
    if (point.childCount() == 0) return;
    // In the middle of the chain a point holds two characters, the old one and the one just moved
    // in. Taking child 0 relies on SetParent adding a new child last, so that the old one moves
    // on.
    GameObject* moved = point.GetChild(0)->gameObject();
    moved->transform.SetParent(&arrayOfStandingPoints[static_cast<size_t>(to)]->transform);
    Tween::MoveLocalX(moved, 0, 0.25f);
  };
  if (a < b)
    for (int j = a; j < b; ++j) shift(j, j + 1);
  else
    for (int j = a; j > b; --j) shift(j, j - 1);
}

void CharacterBarController::OnTouchEnded() {
  onTouchMove = false;
  CameraControllerStatics::stop = false;
  GameObject* carried = ItemMover::selectedItem.get();
  if (!carried || !carried->CompareTag("Character") || !OverStrip(carried->transform.position())) return;
  int i = FindTheNearestChild_WithoutParent(carried);
  // Only onto a free point: two on one point would leave one of them out of every later bar
  // operation. Without one, the character's own drop follows.
  if (arrayOfStandingPoints.empty() || arrayOfStandingPoints[static_cast<size_t>(i)]->transform.childCount() > 0) return;
  TakeIn(carried, i);
}

void CharacterBarController::TakeIn(GameObject* carried, int point) {
  // Clearing the selection takes the character away from the item mover, so the ordinary drop in
  // the scene does not follow.
  ItemMover::selectedItem = nullptr;
  for (auto* r : carried->GetComponentsInChildren<SpriteRenderer>(false)) r->sortingLayerName = "Character_Layer";
  for (auto* r : carried->GetComponentsInChildren<SkinnedSpriteMesh>(false)) r->sortingLayerName = "Character_Layer";
  carried->transform.SetParent(nullptr);
  carried->transform.SetParent(&arrayOfStandingPoints[static_cast<size_t>(point)]->transform);
  carried->transform.SetLocalPosition(Vector3::zero());
  // Position and scale are local, so they are set after the new parent; before it they would be
  // relative to the old one.
  carried->transform.SetLocalScale({CharacterScalingUpFactor, CharacterScalingUpFactor, 1});
  if (auto animator = carried->GetComponent<Animator>()) animator->PlayFirst();
  CharacterManager* character = CharacterOf(carried);
  if (!character) return;
  character->StopLoopSound();
  for (auto& hand : character->arrayOfHands) {
    if (!hand) continue;
    // An item still held is silenced and sent back while its hand is active. Left on the holding
    // point, it would be hidden along with the hand.
    GameObject* holding = CharacterManager::HoldingPoint(hand.get());
    if (holding && holding->transform.childCount() > 0)
      if (auto item = holding->transform.GetChild(0)->gameObject()->GetComponent<Interactable>()) {
        item->StopLoopSound();
        item->ResetMe();
      }
    hand->SetActive(false);
  }
  SetOwnAreaEnabled(carried, false);
  // Set down with the sound a person makes when put down anywhere.
  character->PlayARandomPlaceOrItemSound({}, false, nullptr);
}

// Checks scene data for what the code above takes for granted: the renderer and button that Start
// uses without testing, and one character per point, since only a point's first child is seen.
void CharacterBarController::CheckContent(ContentCheck& check) {
  for (const CharacterBarController* component : check.Components<CharacterBarController>()) {
    const CharacterBarController& c = *component;
    GameObject& o = *c.gameObject();
    if (!o.GetComponent<SpriteRenderer>()) check.Fault(o, "the character bar's strip has a sprite renderer");
    if (!c.characterPanelTransform || !c.characterPanelTransform->GetComponent<Button>())
      check.Fault(o, "characterPanelTransform is the bar's button, with a Button");
    std::vector<GameObject*> points;
    // Chooses the points as Start does, because arrayOfStandingPoints is not yet filled from the
    // children when content is checked.
    if (c.isAutoGetStandingPoints)
      for (Transform* child : o.transform.children()) points.push_back(child->gameObject());
    else
      for (auto& point : c.arrayOfStandingPoints)
        if (point) points.push_back(point.get());
    for (GameObject* point : points)
      if (point->transform.childCount() > 1)
        check.Fault(*point, "a standing point holds one character, not " + std::to_string(point->transform.childCount()));
    auto characters = check.Tagged("Character");
    if (points.size() < characters.size())
      check.Fault(o, "the bar has " + std::to_string(points.size()) + " standing points for the scene's " +
                         std::to_string(characters.size()) + " characters");
    for (GameObject* character : characters)
      if (!character->GetComponent<CharacterManager>())
        check.Fault(*character, "an object tagged \"Character\" carries a CharacterManager");
  }
}
