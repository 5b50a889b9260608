/*
 * Resets by layers: scheduled work goes first, then objects, then the process-wide values, and
 * last the content settings are loaded.
 */
#include "platform/engine/ProcessState.h"

#include "platform/core/ProcessValue.h"
#include "platform/core/internal/WorldHooks.h"
#include "platform/reflect/ContentSettings.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

void ProcessState::ResetAll() {
  Routines::Clear();
  Tween::Clear();
  WorldHooks::Clear();
  ProcessValues::ResetAll();
  ContentSettings::Load();
}
