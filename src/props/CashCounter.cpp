/*
 * Runs a token cycle and restacks cash notes. A tap on the machine slides the token out, and a tap
 * on the token puts it back and readies the machine again; machineUsed, tokenTaken and the two box
 * colliders record which step comes next. Apart from that, four methods callable by name from UI
 * buttons and animation events switch the counter's own collider and change the notes' sorting
 * orders.
 */
#include "props/CashCounter.h"

#include "audio/SoundManager.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiActions.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(CashCounter);

void CashCounter::Fields(FieldList<CashCounter>& f) {
  f.Add("cash", &CashCounter::cash)
      .Add("token", &CashCounter::token)
      .Add("machine", &CashCounter::machine)
      .Add("tokenSound", &CashCounter::tokenSound);
}

REGISTER_UI_ACTION(CashCounter, turnColliderOff);
REGISTER_UI_ACTION(CashCounter, turnColliderOn);
REGISTER_UI_ACTION(CashCounter, changeSortingOrder);
REGISTER_UI_ACTION(CashCounter, reverseSortingOrder);
REGISTER_ANIMATION_EVENT(CashCounter, turnColliderOff);
REGISTER_ANIMATION_EVENT(CashCounter, turnColliderOn);
REGISTER_ANIMATION_EVENT(CashCounter, changeSortingOrder);
REGISTER_ANIMATION_EVENT(CashCounter, reverseSortingOrder);

// The token is required and the machine optional, but every entry in cash must be a note with a
// renderer, because the sorting methods use it unchecked.
void CashCounter::CheckDesign(std::vector<std::string>& problems) const {
  if (!token || !token->GetComponent<BoxCollider2D>()) problems.push_back("the token is missing or has no box collider");
  if (machine && !machine->GetComponent<BoxCollider2D>()) problems.push_back("the machine has no box collider to be tapped on");
  for (size_t i = 0; i < cash.size(); ++i)
    if (!cash[i] || !cash[i]->GetComponent<SpriteRenderer>())
      problems.push_back("cash[" + std::to_string(i) + "] is no note with a SpriteRenderer");
}

void CashCounter::Start() {
  num = 0;
  sortNum = 12;
  reverseSort = 14;
  tokenTaken = false;
  machineUsed = false;
  working_ = PassesDesignCheck(*this);
}

void CashCounter::Update() {
  if (working_ && Input::GetMouseButtonDown(0)) OnTouchBegin();
}

void CashCounter::OnTouchBegin() {
  Camera* camera = Camera::main();
  if (!working_ || !camera) return;
  Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
  location = {world.x, world.y, 0};
  // Raised while the token slides out, so taps during the slide do nothing.
  if (stop) return;
  SoundManager& sound = *SoundManager::instance;
  auto tokenBox = token->GetComponent<BoxCollider2D>();
  if (machine && !machineUsed) {
    auto machineBox = machine->GetComponent<BoxCollider2D>();
    if (machineBox->enabled() && machineBox->bounds().Contains(location)) {
      sound.PlayEffect(sound.buttonClick);
      machineUsed = true;
      stop = true;
      // Together with machineUsed this keeps the machine from answering again until the token has
      // been put back.
      machineBox->SetEnabled(false);
      sound.PlayEffect(tokenSound);
      // The token can be tapped only after the half-second slide, when the callback sets
      // tokenTaken, enables its collider and lets taps through again.
      Tween::MoveLocal(token.get(), kTokenOut, 0.5f).OnComplete(this, [this] {
        tokenTaken = true;
        token->GetComponent<BoxCollider2D>()->SetEnabled(true);
        stop = false;
      });
    }
  }
  if (tokenTaken && tokenBox->enabled() && tokenBox->bounds().Contains(location)) {
    sound.PlayEffect(sound.buttonClick);
    // The token jumps back at once, without a tween, and the lines below reset the cycle for the
    // next machine tap.
    token->transform.SetLocalPosition(kTokenIn);
    if (machine) machine->GetComponent<BoxCollider2D>()->SetEnabled(true);
    tokenBox->SetEnabled(false);
    tokenTaken = false;
    machineUsed = false;
  }
}

void CashCounter::turnColliderOff() {
  if (auto box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
}

void CashCounter::turnColliderOn() {
  if (auto box = GetComponent<BoxCollider2D>()) box->SetEnabled(true);
}

void CashCounter::changeSortingOrder() {
  // Each call raises one note: the first gives cash[0] order 12, the second gives cash[1] order
  // 13. Once all notes are done, further calls are ignored until reverseSortingOrder resets num.
  if (num >= static_cast<int>(cash.size())) return;
  cash[static_cast<size_t>(num.get())]->GetComponent<SpriteRenderer>()->sortingOrder = sortNum;
  ++num;
  ++sortNum;
}

void CashCounter::reverseSortingOrder() {
  // Numbers the notes downwards, so three notes get 14, 13 and 12 and the first ends up highest.
  // The counters then return to the values Start gave them, ready for another round.
  for (auto& note : cash) {
    note->GetComponent<SpriteRenderer>()->sortingOrder = reverseSort;
    --reverseSort;
  }
  reverseSort = 14;
  num = 0;
  sortNum = 12;
}
