/*
 * Flips objects, or particle effects with their sound, between on and off at each press. Start
 * settles `working_` and makes sure there is an audio source, which the press handler then uses
 * without a test. `touchCount` holds what the next press will do, and the handler inverts it,
 * except in one-shot particle mode, where it stays true and a routine ends the sound.
 */
#include "props/SwitcherObject.h"

#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "props/CameraController.h"
#include "props/DesignCheck.h"

REGISTER_COMPONENT(SwitcherObject);

void SwitcherObject::Fields(FieldList<SwitcherObject>& f) {
  f.Add("isParticleSystemBased", &SwitcherObject::isParticleSystemBased)
      .Add("arrayOfToTurnOn", &SwitcherObject::arrayOfToTurnOn)
      .Add("arrayOfParticleSystems", &SwitcherObject::arrayOfParticleSystems)
      .Add("isParticleLoopBased", &SwitcherObject::isParticleLoopBased)
      .Add("tappingSound", &SwitcherObject::tappingSound)
      .Add("touchCount", &SwitcherObject::touchCount);
}

void SwitcherObject::CheckDesign(std::vector<std::string>& problems) const {
  if (!GetComponent<Collider2D>()) problems.push_back("it has no collider to be pressed on");
  if (!isParticleSystemBased) {
    for (size_t i = 0; i < arrayOfToTurnOn.size(); ++i)
      if (!arrayOfToTurnOn[i]) problems.push_back("arrayOfToTurnOn[" + std::to_string(i) + "] is not set");
    return;
  }
  // The one-shot press takes `front()` of this list for its timer, which an empty vector does not
  // have; a looping switch may have no effects and just run its sound.
  if (!isParticleLoopBased && arrayOfParticleSystems.empty())
    problems.push_back("a one-shot particle switch needs an effect, whose duration ends its sound");
  for (size_t i = 0; i < arrayOfParticleSystems.size(); ++i)
    if (!arrayOfParticleSystems[i]) problems.push_back("arrayOfParticleSystems[" + std::to_string(i) + "] is not set");
}

void SwitcherObject::Start() {
  working_ = PassesDesignCheck(*this);
  if (!working_) return;
  audioSourceObject = GetComponent<AudioSource>();
  if (auto box = GetComponent<BoxCollider2D>()) box->isTrigger = true;
  // A source already on the object keeps its own loop and volume settings; the values below apply
  // to a created one, which loops so that the sound runs until Stop.
  if (!audioSourceObject) {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->volume = 0.3f;
    audioSourceObject = source;
  }
}

void SwitcherObject::OnMouseDown() {
  if (!working_) return;
  CameraController::stop = true;
  if (!isParticleSystemBased) {
    if (tappingSound) audioSourceObject->PlayOneShot(tappingSound);
    // Every object gets the same state whatever it had before: with `touchCount` true all go on
    // and the flag becomes false, so the next press turns all off.
    for (auto& object : arrayOfToTurnOn) object->SetActive(touchCount);
    touchCount = !touchCount;
    return;
  }
  if (touchCount) {
    audioSourceObject->clip = tappingSound;
    audioSourceObject->Play();
    for (auto& effect : arrayOfParticleSystems) effect->Play();
    // Looping effects need a second press to end, so the flag turns over; a one-shot leaves it
    // true and the next press starts the effects again.
    if (isParticleLoopBased) touchCount = false;
    else StartCoroutine(TurnOffSoundAfterTime(arrayOfParticleSystems.front()->duration));
    return;
  }
  audioSourceObject->Stop();
  audioSourceObject->clip = nullptr;
  for (auto& effect : arrayOfParticleSystems) effect->Stop();
  touchCount = true;
}

void SwitcherObject::OnMouseUp() {
  if (working_) CameraController::stop = false;
}

Routine SwitcherObject::TurnOffSoundAfterTime(float timer) {
  co_await WaitForSeconds(timer);
  audioSourceObject->Stop();
  audioSourceObject->clip = nullptr;
}
