/*
 * Joins the engine's modules by handing function pointers to those that call them. Engine gets the
 * frame's steps and the pause test, SceneManager its loading functions, GameObject its cloner and
 * WorldHooks the handler for disabled components. No frame runs here.
 */
#include "platform/engine/InstallEngine.h"

#include "platform/adview/TestAdvertView.h"
#include "platform/ads/TestAdverts.h"
#include "platform/anim/Animator.h"
#include "platform/content/ObjectCloner.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/internal/WorldHooks.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/net/WebRequest.h"
#include "platform/pointer/PointerEvents.h"
#include "platform/render/SortingFollower.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GUI.h"

// An entry's place in the list is its place in the frame, as Engine::Step walks it front to back.
// Entries without a third value keep whilePaused false and are skipped in paused frames. Update
// and LateUpdate are wrapped in lambdas that capture nothing, since RunHook takes arguments and
// FrameStep::run is a plain pointer to a function without any.
void InstallEngine() {
  // The frame, in the order Engine.h and docs/architecture.md give.
  Engine::Install(
      {
          {"input poll", &Input::BeginFrame, true},
          {"test adverts", &TestAdvertView::Step, true},
          {"web requests", &WebRequest::PollCompleted},
          {"GUI frame start", &GUI::BeginFrame},
          {"UI pointer", &EventSystem::ReadPointer},
          {"pointer events", &PointerEvents::Dispatch},
          {"Start", &WorldHooks::RunStarts},
          {"Update", [] { WorldHooks::RunHook(&Component::Update, "Update"); }},
          {"routines", &Routines::Tick},
          {"tweens", &Tween::Tick},
          {"LateUpdate", [] { WorldHooks::RunHook(&Component::LateUpdate, "LateUpdate"); }},
          {"animation evaluation", &Animator::EvaluateAll},
          {"sorting followers", &SortingFollower::ApplyAll},
          {"GUI passes", &GUI::RunPasses},
          {"UI frame end", &EventSystem::EndFrame},
          {"draw", &Engine::Draw, true},
          {"destroys", &WorldHooks::FlushDestroyed},
          {"pending scene load", &SceneManager::ProcessPendingLoad},
      },
      // An advert of the stand-in networks covers the game and pauses it, as a network's does.
      &TestAdverts::PausesGame);
  SceneManager::SetLoader(&SceneLoader::Prepare, &SceneLoader::Has);
  GameObject::SetCloner(&CloneObject);
  WorldHooks::SetDisabledHandler(&Routines::StopAll);
}
