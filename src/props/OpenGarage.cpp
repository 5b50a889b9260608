/*
 * Takes the child on foot to the car park and switches the gate's collider. A press runs
 * ActiveteButton, which gives up with a sound while `inCar` is up; otherwise it raises
 * directEntry, saves the scene and asks for the loading screen, in that order. The two gate
 * methods are independent of that path and do nothing when no gate is set.
 */
#include "props/OpenGarage.h"

#include "audio/SoundManager.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/UiActions.h"
#include "statics/LoadingSceneStatics.h"
#include "statics/ParkingGarageStatics.h"
#include "statics/StateSaverAndLoaderStatics.h"

REGISTER_COMPONENT(OpenGarage);
REGISTER_UI_ACTION(OpenGarage, ActiveteButton);
REGISTER_UI_ACTION(OpenGarage, DeativateGarage);
REGISTER_UI_ACTION(OpenGarage, ActivateGarage);
REGISTER_ANIMATION_EVENT(OpenGarage, DeativateGarage);
REGISTER_ANIMATION_EVENT(OpenGarage, ActivateGarage);

namespace {
// A catalogue number counts from 0, so 5 names "6. ParkingScene".
constexpr int kCarPark = 5;
}  // namespace

void OpenGarage::Fields(FieldList<OpenGarage>& f) {
  f.Add("gate", &OpenGarage::gate).Add("refusedSound", &OpenGarage::refusedSound);
}

void OpenGarage::CheckDesign(std::vector<std::string>& problems) const {
  if (gate && !gate->GetComponent<BoxCollider2D>()) problems.push_back("gate has no BoxCollider2D to switch");
}

void OpenGarage::ActiveteButton() {
  if (ParkingGarageStatics::inCar) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffect(refusedSound);
    return;
  }
  directEntry = true;
  // What the child did in this scene is kept, as on every other way out of it.
  StateSaverAndLoaderStatics::SaveTheStateIfAny();
  // After a refusal this scene goes on, so a flag left up would be read by a later visit to the
  // car park made another way.
  if (!LoadingSceneStatics::LoadScene(kCarPark)) directEntry = false;
}

void OpenGarage::DeativateGarage() {
  if (GameObject* g = gate.get())
    if (auto box = g->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
}

void OpenGarage::ActivateGarage() {
  if (GameObject* g = gate.get())
    if (auto box = g->GetComponent<BoxCollider2D>()) box->SetEnabled(true);
}
