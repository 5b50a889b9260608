/*
 * Runs an effect between an Interactable's touch-down and touch-ended events: the first turns the
 * object and starts the particles and sound, the second undoes all three. Enabling subscribes both
 * handlers and disabling removes them.
 */
#include "interaction/InteractableEventHandler.h"

#include "audio/SoundManager.h"
#include "interaction/Interactable.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/tween/Tween.h"

REGISTER_COMPONENT(InteractableEventHandler);

void InteractableEventHandler::Fields(FieldList<InteractableEventHandler>& f) {
  f.Add("rotationAngle", &InteractableEventHandler::rotationAngle)
      .Add("grainPS", &InteractableEventHandler::grainPS)
      .Add("soundToPlay", &InteractableEventHandler::soundToPlay);
}

// The resting angle is read once here and not at each press, so a press that lands while the
// object is still turning back cannot store a half-way angle as the resting one.
void InteractableEventHandler::Start() { initialAngle = transform().eulerAngles().z; }

void InteractableEventHandler::OnEnable() {
  subscribedTo_ = GetComponent<Interactable>();
  subscribedTo_->OnTouchDown.Subscribe(this, &InteractableEventHandler::StartEffect);
  subscribedTo_->OnTouchEnded.Subscribe(this, &InteractableEventHandler::EndEffect);
}

void InteractableEventHandler::OnDisable() {
  // Unsubscribing goes through the handle that OnEnable stored, so it reaches the same
  // Interactable that was subscribed to.
  if (!subscribedTo_) return;
  subscribedTo_->OnTouchDown.Unsubscribe(this, &InteractableEventHandler::StartEffect);
  subscribedTo_->OnTouchEnded.Unsubscribe(this, &InteractableEventHandler::EndEffect);
}

void InteractableEventHandler::StartEffect() {
  Tween::Rotate(gameObject(), {0, 0, rotationAngle}, 0.5f);
  if (grainPS) grainPS->Play();
  if (soundToPlay) SoundManager::instance->PlayLoop(soundToPlay);
}

void InteractableEventHandler::EndEffect() {
  Tween::Rotate(gameObject(), {0, 0, initialAngle}, 0.2f);
  if (grainPS) grainPS->Stop();
  if (soundToPlay) SoundManager::instance->StopLoop();
}
