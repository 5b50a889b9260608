/*
 * Drives a bath that is filled by two independent waters and emptied by pulling its plug. Update
 * passes each pointer press to Press, which picks the knob, the tap or the plug according to
 * waterFull and drainClosed. Turning a water on and draining finish in coroutines, and these
 * release the lock in stop that was set when they were started. All of it depends on the design
 * check in Start: the later code uses the water, its animator and the particle systems without
 * testing them.
 */
#include "games/BathroomScript.h"

#include "audio/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(BathroomScript);

void BathroomScript::Fields(FieldList<BathroomScript>& f) {
  f.Add("showerKnob", &BathroomScript::showerKnob)
      .Add("waterTap", &BathroomScript::waterTap)
      .Add("water", &BathroomScript::water)
      .Add("drain", &BathroomScript::drain)
      .Add("showerPS", &BathroomScript::showerPS)
      .Add("tapWaterPS", &BathroomScript::tapWaterPS)
      .Add("knobSound", &BathroomScript::knobSound)
      .Add("showerSound", &BathroomScript::showerSound)
      .Add("tapWaterSound", &BathroomScript::tapWaterSound)
      .Add("drainSound", &BathroomScript::drainSound)
      .Add("drainCapSound", &BathroomScript::drainCapSound)
      .Add("showerHandle", &BathroomScript::showerHandle)
      .Add("tapHandle", &BathroomScript::tapHandle);
}

namespace {
constexpr const char* kFilling = "WaterAnimation";
constexpr const char* kDraining = "WaterReverseAnimation";
constexpr float kPlugRise = 0.25f;
constexpr float kPlugSeconds = 0.5f;
constexpr float kHandleSeconds = 0.25f;

// Reports an object that is set but has no box. A missing object passes, since some of them are
// optional.
void NeedsBox(const Ref<GameObject>& object, const char* name, std::vector<std::string>& problems) {
  if (object && !object->GetComponent<BoxCollider2D>())
    problems.push_back(std::string(name) + " needs a BoxCollider2D to be pressed on");
}

void TurnHandle(const Ref<GameObject>& handle, float degrees) {
  if (handle) Tween::RotateLocal(handle.get(), {0, 0, degrees}, kHandleSeconds);
}
}  // namespace

void BathroomScript::CheckDesign(std::vector<std::string>& problems) const {
  auto animator = water ? water->GetComponent<Animator>() : nullptr;
  if (!animator || !animator->FindClip(kFilling) || !animator->FindClip(kDraining))
    problems.push_back(std::string("water needs an Animator with the states \"") + kFilling + "\" and \"" + kDraining + "\"");
  NeedsBox(showerKnob, "showerKnob", problems);
  // The tap is required only along with the knob, because Press tests the tap without a null
  // check, but only once a knob is known to exist.
  if (showerKnob && !waterTap) problems.push_back("waterTap is not set");
  NeedsBox(waterTap, "waterTap", problems);
  NeedsBox(drain, "drain", problems);
  if (!showerPS) problems.push_back("showerPS is not set");
  if (!tapWaterPS) problems.push_back("tapWaterPS is not set");
}

void BathroomScript::Start() {
  working_ = PassesDesignCheck(*this);
  showerOn = false;
  waterOn = false;
  waterFull = false;
  drainClosed = true;
}

void BathroomScript::Update() {
  if (working_ && Input::GetMouseButtonDown(0)) Press();
}

Animator& BathroomScript::WaterAnimator() const { return *water->GetComponent<Animator>(); }

bool BathroomScript::Inside(const Ref<GameObject>& object) const {
  return object->GetComponent<BoxCollider2D>()->OverlapPoint({location.x, location.y});
}

void BathroomScript::Press() {
  Camera* camera = Camera::main();
  if (!camera) return;
  Vector3 world = camera->ScreenToWorldPoint(Input::mousePosition());
  // Stored before the lock is tested, so location follows locked presses too.
  location = {world.x, world.y, 0};
  if (stop) return;
  // Both conditions matter: waterFull stays true after draining until the plug is back, so knob
  // and tap remain dead through the whole cycle of pulling, draining and plugging.
  if (showerKnob && !waterFull && drainClosed) {
    if (Inside(showerKnob)) {
      SoundManager::instance->PlayEffect(knobSound);
      // showerOn goes in by reference for TurnOff to clear, while waterOn only tells it whether
      // the tap still runs. The tap's branch below mirrors this.
      if (showerOn) TurnOff(showerOn, *showerPS, showerHandle, waterOn, tapWaterSound);
      else TurnOn(*showerPS, showerSound, showerHandle, halt());
    } else if (Inside(waterTap)) {
      SoundManager::instance->PlayEffect(knobSound);
      if (waterOn) TurnOff(waterOn, *tapWaterPS, tapHandle, showerOn, showerSound);
      else TurnOn(*tapWaterPS, tapWaterSound, tapHandle, halt2());
    }
  }
  if (drain && waterFull && Inside(drain)) MovePlug();
}

void BathroomScript::TurnOn(ParticleSystem& effect, const std::shared_ptr<AudioClip>& sound,
                            const Ref<GameObject>& handle, Routine turningOn) {
  // A second water joins the first: the tub goes on filling instead of starting again from empty.
  Animator& animator = WaterAnimator();
  if (!animator.IsInState(kFilling)) animator.Play(kFilling);
  effect.Play();
  TurnHandle(handle, -90);
  SoundManager::instance->PlayLoop(sound);
  // The lock is set here and released by halt1, 0.8 + 2 = 2.8 s later. It also covers the 0.8 s in
  // which showerOn or waterOn is still false, when another press would start the same water twice.
  stop = true;
  StartCoroutine(std::move(turningOn));
}

void BathroomScript::TurnOff(bool& on, ParticleSystem& effect, const Ref<GameObject>& handle, bool otherRuns,
                             const std::shared_ptr<AudioClip>& otherSound) {
  on = false;
  effect.Stop();
  TurnHandle(handle, 0);
  // With both waters on, turning the shower off brings back the tap's loop and the tub is not yet
  // full; turning the tap off after that stops the loop and sets waterFull.
  if (otherRuns) {
    SoundManager::instance->PlayLoop(otherSound);
    return;
  }
  SoundManager::instance->StopLoop();
  waterFull = true;
}

// A press while the plug moves would start a second move from where it stands, leaving it off
// its socket: it waits for the move to end.
void BathroomScript::MovePlug() {
  if (Tween::IsTweening(drain.get())) return;
  Vector3 at = drain->transform.position();
  if (drainClosed) {
    if (!WaterAnimator().IsInState(kFilling)) return;
    SoundManager::instance->PlayEffect(drainCapSound);
    // The lock is not needed while the plug rises: waterFull already blocks knob and tap, and the
    // tween test above blocks the plug. It starts with the draining, when the tween has ended.
    Tween::Move(drain.get(), {at.x, at.y + kPlugRise, 0}, kPlugSeconds).OnComplete(this, [this] {
      Animator& animator = WaterAnimator();
      animator.Play(kDraining);
      animator.SetEnabled(true);
      SoundManager::instance->PlayLoop(drainSound);
      stop = true;
      StartCoroutine(wait());
    });
    return;
  }
  SoundManager::instance->PlayEffect(drainCapSound);
  // Goes down by the same amount it rose, so a plug at y 1 that went up to 1.25 returns to 1. The
  // flags change only when it is seated, which keeps knob and tap dead during the move.
  Tween::Move(drain.get(), {at.x, at.y - kPlugRise, 0}, kPlugSeconds).OnComplete(this, [this] {
    waterFull = false;
    drainClosed = true;
  });
}

Routine BathroomScript::halt() {
  co_await WaitForSeconds(0.8f);
  // wait leaves the animator disabled after a draining, so it has to be enabled again for the tub
  // to fill.
  WaterAnimator().SetEnabled(true);
  showerOn = true;
  StartCoroutine(halt1());
}

Routine BathroomScript::halt2() {
  co_await WaitForSeconds(0.8f);
  WaterAnimator().SetEnabled(true);
  waterOn = true;
  StartCoroutine(halt1());
}

Routine BathroomScript::halt1() {
  co_await WaitForSeconds(2.0f);
  Debug::Log("hello");
  stop = false;
}

Routine BathroomScript::wait() {
  co_await WaitForSeconds(2.0f);
  WaterAnimator().SetEnabled(false);
  SoundManager::instance->StopLoop();
  // From now on a press on the plug pushes it back in instead of pulling it. waterFull stays true,
  // because Press reacts to the plug only while it is set.
  drainClosed = false;
  stop = false;
}
