/*
 * Switches between two states, the question shown with the listed buttons hidden, or the reverse.
 * The pop-up's own active flag serves as the state, so no separate variable has to be kept in
 * step.
 */
#include "flow/ExitPopUp.h"

#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/net/Application.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/ui/UiActions.h"

REGISTER_COMPONENT(ExitPopUp);
REGISTER_UI_ACTION(ExitPopUp, OpenPopUp);
REGISTER_UI_ACTION(ExitPopUp, YesButton);
REGISTER_UI_ACTION(ExitPopUp, NoButton);

void ExitPopUp::Fields(FieldList<ExitPopUp>& f) {
  f.Add("ExitPopBg", &ExitPopUp::ExitPopBg)
      .Add("blackTexture", &ExitPopUp::blackTexture)
      .Add("arrayOfButtonsToHide", &ExitPopUp::arrayOfButtonsToHide)
      .Add("pp_Page", &ExitPopUp::pp_Page)
      .Add("buttonAudioSource", &ExitPopUp::buttonAudioSource)
      .Add("buttonClickSound", &ExitPopUp::buttonClickSound);
}

void ExitPopUp::Start() {
  // The back key opens the pop-up only while it is inactive, so it has to start hidden.
  ExitPopBg->SetActive(false);
  blackTexture->SetActive(false);
}

void ExitPopUp::Update() {
  // GetBackKey also reports a key that is held; the test of the pop-up's flag keeps it from being
  // opened again each frame.
  if (Input::GetBackKey() && !ExitPopBg->activeSelf() && !pp_Page->activeSelf()) OpenPopUp();
}

void ExitPopUp::OpenPopUp() {
  Debug::Log("Exit Button Pressed");
  ExitPopBg->SetActive(true);
  blackTexture->SetActive(true);
  // Empty entries in the list are allowed and skipped.
  for (auto& b : arrayOfButtonsToHide)
    if (b) b->SetActive(false);
}

void ExitPopUp::YesButton() {
  buttonAudioSource->PlayOneShot(buttonClickSound);
  Application::Quit();
}

void ExitPopUp::NoButton() {
  buttonAudioSource->PlayOneShot(buttonClickSound);
  ExitPopBg->SetActive(false);
  blackTexture->SetActive(false);
  for (auto& b : arrayOfButtonsToHide)
    if (b) b->SetActive(true);
}
