#include "platform/engine/ProcessState.h"

#include "platform/core/ProcessResets.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/internal/WorldHooks.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

void ProcessState::ResetAll() {
  Routines::Clear();
  Tween::Clear();
  WorldHooks::Clear();
  SceneManager::Reset();
  Time::Reset();
  ProcessResets::RunAll();
}
