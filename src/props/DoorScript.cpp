/*
 * Takes the player out of a scene through a door and shows that door closing on the way back.
 * Update turns a press into OnTouchBegin, which opens the door that was hit; coroutines then wait,
 * fade, save state and ask for scene SceneNumber, and ShowClosed undoes the opening if the load is
 * refused. The return is handled from Start, driven by the shared sceneExit mark and sceneName.
 * The stop flag joins both directions: while it is raised by a movement or a departure, a press
 * only updates location.
 */
#include "props/DoorScript.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "monetisation/BrioAdsManager.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentCheck.h"
#include "platform/ui/EventSystem.h"
#include "statics/CameraControllerStatics.h"
#include "statics/LoadingSceneStatics.h"
#include "statics/SceneCatalogue.h"
#include "statics/SceneReturnScriptStatics.h"
#include "statics/ScreenFaderStatics.h"
#include "statics/StateSaverAndLoaderStatics.h"

REGISTER_COMPONENT(DoorScript);

void DoorScript::Fields(FieldList<DoorScript>& f) {
  f.Add("slidingDoor", &DoorScript::slidingDoor)
      .Add("slidingDoorLeft", &DoorScript::slidingDoorLeft)
      .Add("slidingDoorRight", &DoorScript::slidingDoorRight)
      .Add("doorOpen", &DoorScript::doorOpen)
      .Add("doorClose", &DoorScript::doorClose)
      .Add("SceneNumber", &DoorScript::SceneNumber)
      .Add("slidingDoorSound", &DoorScript::slidingDoorSound)
      .Add("doorSound", &DoorScript::doorSound)
      .Add("stop", &DoorScript::stop)
      .Add("location", &DoorScript::location)
      .Add("slidingDoorOpened", &DoorScript::slidingDoorOpened)
      .Add("slidingDoorCloseSound", &DoorScript::slidingDoorCloseSound)
      .Add("doorCloseSound", &DoorScript::doorCloseSound);
}

void DoorScript::CheckContent(ContentCheck& check) {
  for (DoorScript* door : check.Components<DoorScript>()) {
    // A number outside the catalogue gives an empty name and is a fault; a catalogue scene that
    // cannot be loaded is only a note, since OnTouchBegin makes its own check and leaves the door
    // shut.
    std::string target = SceneCatalogue::Name(door->SceneNumber);
    if (target.empty())
      check.Fault(*door, "SceneNumber", std::to_string(door->SceneNumber) + " is no catalogue number (0 to 6)");
    else if (!SceneManager::CanLoad(target))
      check.Note(*door, "SceneNumber", "'" + target + "' has no scene file yet: the door stays closed");
  }
}

namespace {
constexpr float kSlidingTime = 2.2f;  // the sliding door's clips and their hold
constexpr float kHingedTime = 0.8f;   // the door standing open on screen
}  // namespace

void DoorScript::Start() {
  if (Camera* camera = Camera::main()) camera->SetAspect(1.5f);
  // Reset whatever the content stored, because a sliding door already marked as opened takes no
  // tap.
  slidingDoorOpened = false;
  BrioAdsManager::HideBannerAd();
  if (SceneReturnScriptStatics::sceneExit) ReceiveReturn();
}

// Every door of the scene sees the return; the one that leads back where the child has just
// been closes behind them, and the last door to start clears the mark.
void DoorScript::ReceiveReturn() {
  auto doors = GameObject::FindObjectsOfType<DoorScript>();
  // This door counts itself as started, so the result does not hang on what started() says during
  // its own Start. With doors A, B and C starting in that order, A finds no other started and
  // logs, and C finds A and B started and clears the mark; a lone door does both.
  auto startedBefore = [this](DoorScript* d) { return d == this || d->started(); };
  bool first = std::none_of(doors.begin(), doors.end(), [this](DoorScript* d) { return d != this && d->started(); });
  bool last = std::all_of(doors.begin(), doors.end(), startedBefore);
  if (first) Debug::Log("SceneExit");
  if (SceneCatalogue::Name(SceneNumber) == static_cast<const std::string&>(SceneReturnScriptStatics::sceneName)) {
    if (GameObject* sliding = slidingDoor.get()) {
      // Taps wait until Continue lowers this. slidingDoorOpened stays false, so the door can then
      // be opened again.
      stop = true;
      Debug::Log("SceneExit1");
      Ref<Animator> animator = sliding->GetComponent<Animator>();
      animator->Play("ATMDoorCloseAnimation");
      animator->SetEnabled(true);
      PlayEffect(slidingDoorCloseSound ? slidingDoorCloseSound : slidingDoorSound);
      StartCoroutine(Continue());
    } else if (doorClose && doorOpen) {
      stop = true;
      Debug::Log("SceneExit2");
      doorClose->SetActive(false);
      doorOpen->SetActive(true);
      StartCoroutine(Continue1());
    }
  }
  if (last) SceneReturnScriptStatics::sceneExit = false;
}

void DoorScript::Update() {
  if (Input::GetMouseButtonDown(0)) OnTouchBegin();
}

// Tests the point in location, so OnTouchBegin has to set that first. An unset or hidden region
// simply misses, which lets one script serve both kinds of door and stops a hinged door from being
// tapped while its closed picture is hidden.
bool DoorScript::Tapped(const Ref<GameObject>& region) const {
  GameObject* object = region.get();
  if (!object || !object->activeInHierarchy()) return false;
  Ref<BoxCollider2D> box = object->GetComponent<BoxCollider2D>();
  return box && box->enabled() && box->bounds().Contains(location);
}

void DoorScript::OnTouchBegin() {
  location = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
  location.z = 0;
  if (stop) return;
  // A press that picked up a person in the doorway, or landed on a button, is not for the door.
  if (CameraControllerStatics::stop || EventSystem::IsPointerOverGameObject()) return;
  bool slidingTap = !slidingDoorOpened && (Tapped(slidingDoorLeft) || Tapped(slidingDoorRight));
  bool hingedTap = Tapped(doorClose);
  if (!slidingTap && !hingedTap) return;
  if (!SceneCatalogue::Exists(SceneNumber)) {
    Debug::Log(gameObject()->path() + ": '" + SceneCatalogue::Name(SceneNumber) +
               "' is not in the content yet, so the door stays closed");
    return;
  }
  if (slidingTap) OpenSlidingDoor();
  // OpenSlidingDoor raises stop, so a press that hits both kinds opens only the sliding door and
  // starts one departure.
  if (hingedTap && !stop) {
    doorClose->SetActive(false);
    doorOpen->SetActive(true);
    PlayEffect(doorSound);
    StartCoroutine(GoToNextScene());
  }
}

void DoorScript::OpenSlidingDoor() {
  Ref<Animator> animator = slidingDoor->GetComponent<Animator>();
  animator->Play("ATMDoorAnimation");
  animator->SetEnabled(true);
  PlayEffect(slidingDoorSound);
  slidingDoorOpened = true;
  stop = true;
  StartCoroutine(halt());
}

void DoorScript::PlayEffect(const std::shared_ptr<AudioClip>& clip) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(clip);
}

Routine DoorScript::halt() {
  // GoToNextScene adds its own 0.8 s to this wait, so the fade begins 2.2 + 0.8 = 3.0 s after the
  // tap.
  co_await WaitForSeconds{kSlidingTime};
  if (!slidingDoorOpened) co_return;
  slidingDoor->GetComponent<Animator>()->SetEnabled(false);
  StartCoroutine(GoToNextScene());
}

Routine DoorScript::GoToNextScene() {
  // For a hinged door this is what raises stop; a sliding door has had it raised since
  // OpenSlidingDoor.
  stop = true;
  co_await WaitForSeconds{kHingedTime};
  ScreenFaderStatics::instance->sceneLoaded(1);
  StateSaverAndLoaderStatics::SaveTheStateIfAny();
  // Gives the fade its time before the scene changes; the state has been saved by then.
  co_await WaitForSecondsRealtime{ScreenFaderStatics::instance->FadingSpeed};
  if (!LoadingSceneStatics::LoadScene(SceneNumber)) ShowClosed();
}

// The scene change was refused (LoadScene uncovers the screen): the door is closed and ready again.
void DoorScript::ShowClosed() {
  if (slidingDoorOpened) {
    Ref<Animator> animator = slidingDoor->GetComponent<Animator>();
    animator->Play("ATMDoorCloseAnimation");
    animator->SetEnabled(true);
    // Without this a refused load would leave the sliding door deaf to taps even with stop
    // lowered.
    slidingDoorOpened = false;
  }
  if (doorClose && doorOpen) {
    doorOpen->SetActive(false);
    doorClose->SetActive(true);
  }
  stop = false;
}

Routine DoorScript::Continue() {
  co_await WaitForSeconds{kSlidingTime};
  slidingDoor->GetComponent<Animator>()->SetEnabled(false);
  stop = false;
}

Routine DoorScript::Continue1() {
  co_await WaitForSeconds{kHingedTime};
  doorClose->SetActive(true);
  doorOpen->SetActive(false);
  PlayEffect(doorCloseSound ? doorCloseSound : doorSound);
  stop = false;
}
