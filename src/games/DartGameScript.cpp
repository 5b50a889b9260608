/*
 * Runs a darts game in which the player stops a wandering crosshair and a dart flies to it. Update
 * works as a small state machine: Drift until hitBoard sets hitPressed, then Fly until the dart
 * arrives, then Land, which either readies the next dart or ends the game. The front entries of
 * arrow, arrowList and lives are the ones in play, and Land removes them as they are used.
 * resetActive halts everything until resetDart refills the lists from their R copies.
 */
#include "games/DartGameScript.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiActions.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(DartGameScript);
REGISTER_UI_ACTION(DartGameScript, hitBoard);
REGISTER_UI_ACTION(DartGameScript, resetDart);

void DartGameScript::Fields(FieldList<DartGameScript>& f) {
  f.Add("dartBoard", &DartGameScript::dartBoard)
      .Add("crosshair", &DartGameScript::crosshair)
      .Add("circle", &DartGameScript::circle)
      .Add("arrow", &DartGameScript::arrow)
      .Add("arrowList", &DartGameScript::arrowList)
      .Add("lives", &DartGameScript::lives)
      .Add("arrowR", &DartGameScript::arrowR)
      .Add("arrowListR", &DartGameScript::arrowListR)
      .Add("livesR", &DartGameScript::livesR)
      .Add("dartHitSound", &DartGameScript::dartHitSound)
      .Add("dartMissedSound", &DartGameScript::dartMissedSound)
      .Add("dartThrowSound", &DartGameScript::dartThrowSound)
      .Add("speed", &DartGameScript::speed)
      .Add("arrowSpeed", &DartGameScript::arrowSpeed)
      .Add("hitButton", &DartGameScript::hitButton)
      .Add("resetButton", &DartGameScript::resetButton)
      .Add("hitEffect", &DartGameScript::hitEffect)
      .Add("missEffect", &DartGameScript::missEffect)
      .Add("hitPressed", &DartGameScript::hitPressed)
      .Add("throwDart", &DartGameScript::throwDart)
      .Add("resetActive", &DartGameScript::resetActive);
}

namespace {
void CheckList(const std::vector<Ref<GameObject>>& list, const char* name, std::vector<std::string>& problems) {
  if (list.empty()) problems.push_back(std::string(name) + " is empty");
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i]) problems.push_back(std::string(name) + "[" + std::to_string(i) + "] is not set");
}

void CheckButton(const Ref<GameObject>& button, const char* name, std::vector<std::string>& problems) {
  if (!button) problems.push_back(std::string(name) + " is not set");
  else if (!button->GetComponent<Button>() || !button->GetComponent<Animator>())
    problems.push_back(std::string(name) + " needs a Button and an Animator");
}
}  // namespace

void DartGameScript::CheckDesign(std::vector<std::string>& problems) const {
  if (!dartBoard || !dartBoard->GetComponent<CircleCollider2D>())
    problems.push_back("dartBoard needs a CircleCollider2D to tell a hit from a miss");
  if (!crosshair) problems.push_back("crosshair is not set");
  if (!circle) problems.push_back("circle is not set");
  CheckList(arrow, "arrow", problems);
  CheckList(arrowList, "arrowList", problems);
  CheckList(lives, "lives", problems);
  CheckList(arrowR, "arrowR", problems);
  CheckList(arrowListR, "arrowListR", problems);
  CheckList(livesR, "livesR", problems);
  // Land removes the front of both lists together and NextDart then reads both fronts, so a
  // shorter icon list would run out while darts remain.
  if (arrow.size() != arrowList.size()) problems.push_back("arrow and arrowList differ in length: one icon per dart");
  if (arrowR.size() != arrowListR.size()) problems.push_back("arrowR and arrowListR differ in length: one icon per dart");
  CheckButton(hitButton, "hitButton", problems);
  CheckButton(resetButton, "resetButton", problems);
}

void DartGameScript::Start() {
  working_ = PassesDesignCheck(*this);
  if (Camera* camera = Camera::main()) camera->SetAspect(1.7708334f);
  if (!working_) return;
  hitPressed = false;
  throwDart = false;
  resetActive = false;
  circlePreviousPosition = crosshair->transform.position();
  // Index 0 exists because the design check reports empty lists, and Start has already returned if
  // the check failed.
  arrow[0]->SetActive(true);
  arrowList[0]->SetActive(false);
}

void DartGameScript::Update() {
  if (!working_ || resetActive) return;
  if (!hitPressed) {
    Drift();
    return;
  }
  if (!throwDart) Fly();
  // Tested separately rather than as an else, so a dart that arrives in Fly lands in the same
  // frame. Land must not run twice for one dart: it ends by clearing hitPressed or setting
  // resetActive, and either keeps the next frame away from here.
  if (throwDart) Land();
}

void DartGameScript::Drift() {
  // circlePosition is an offset from the circle's centre, so the target moves along if the circle
  // does.
  Vector3 target = circle->transform.position() + Vector3(circlePosition);
  if (Vector3::Distance(circlePreviousPosition, target) < 0.1f) {
    // A new random target within 2.5 units of the centre; the crosshair rests for this one frame.
    circlePosition = Random::InsideUnitCircle() * 2.5f;
    return;
  }
  // Each frame covers a share of the distance left: speed 2 and a 0.02 s frame give 4 %. The
  // crosshair slows as it gets near and would hardly ever arrive exactly, hence the 0.1 threshold
  // above. The cap at 1 stops a long frame from overshooting.
  crosshair->transform.SetPosition(
      Vector3::Lerp(circlePreviousPosition, target, std::min(1.0f, speed * Time::deltaTime)));
  circlePreviousPosition = crosshair->transform.position();
}

void DartGameScript::Fly() {
  Transform& dart = arrow[0]->transform;
  // The aim holds still during the flight, because Drift does not run while hitPressed is set.
  Vector3 aim = crosshair->transform.position();
  if (Vector3::Distance(dart.position(), aim) < 0.1f) throwDart = true;
  else dart.SetPosition(Vector3::Lerp(dart.position(), aim, std::min(1.0f, arrowSpeed * Time::deltaTime)));
}

void DartGameScript::Land() {
  Vector3 tip = arrow[0]->transform.position();
  bool hit = OnBoard(tip);
  SoundManager::instance->PlayEffect(hit ? dartHitSound : dartMissedSound);
  if (PopEffect* effect = (hit ? hitEffect : missEffect).get()) effect->ShowAt(tip);
  // Only the list entry goes; the object stays active, so the dart is still seen where it landed
  // until resetDart hides it.
  arrow.erase(arrow.begin());
  arrowList.erase(arrowList.begin());
  // A hit costs no life. With five darts and three lives, a third miss ends the game even though
  // darts may be left.
  if (!hit) {
    lives[0]->SetActive(false);
    lives.erase(lives.begin());
  }
  // Has to be tested before NextDart, which takes the front dart without checking that there is
  // one.
  if (arrow.empty() || lives.empty()) {
    EndGame();
    return;
  }
  NextDart();
  if (!hit) arrow[0]->transform.SetPosition(previousPosition);
}

// The stuck dart's tip in the board's circle itself: the corners of the square around it, where
// a child sees the dart on the wall, are misses.
bool DartGameScript::OnBoard(Vector3 tip) const {
  return dartBoard->GetComponent<CircleCollider2D>()->CircleContains({tip.x, tip.y});
}

void DartGameScript::NextDart() {
  arrow[0]->SetActive(true);
  arrowList[0]->SetActive(false);
  // Hands Update back to Drift, so the crosshair wanders again for the next throw.
  hitPressed = false;
  SetThrowPossible(true);
}

void DartGameScript::EndGame() {
  hitButton->GetComponent<Animator>()->SetEnabled(false);
  resetButton->SetActive(true);
  resetButton->GetComponent<Animator>()->SetEnabled(true);
  // Update does nothing from here on. The hit button needs no disabling, since hitBoard already
  // made it inert for the last throw.
  resetActive = true;
}

void DartGameScript::SetThrowPossible(bool possible) {
  hitButton->GetComponent<Animator>()->SetEnabled(possible);
  hitButton->GetComponent<Button>()->interactable = possible;
}

void DartGameScript::hitBoard() {
  if (!working_ || arrow.empty()) return;
  hitPressed = true;
  // Still true from the previous landing; left so, Update would skip the flight and land this dart
  // where it starts.
  throwDart = false;
  SetThrowPossible(false);
  previousPosition = arrow[0]->transform.position();
  SoundManager::instance->PlayEffect(dartThrowSound);
}

void DartGameScript::resetDart() {
  if (!working_) return;
  resetButton->GetComponent<Animator>()->SetEnabled(false);
  // The R lists are copied, not moved, so they stay complete for further rounds while Land
  // shortens the working lists.
  arrow = arrowR;
  arrowList = arrowListR;
  lives = livesR;
  // Both lists refer to the same objects, so this also hides the darts left on the wall, including
  // those Land had dropped from arrow. It has to come before the first dart is shown again below.
  for (auto& dart : arrowR) dart->SetActive(false);
  for (auto& dart : arrow) dart->transform.SetPosition(previousPosition);
  for (auto& icon : arrowList) icon->SetActive(true);
  for (auto& life : lives) life->SetActive(true);
  arrow[0]->SetActive(true);
  arrowList[0]->SetActive(false);
  SetThrowPossible(true);
  resetActive = false;
  hitPressed = false;
  resetButton->SetActive(false);
}
