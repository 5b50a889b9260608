/*
 * Applies the run options to process-wide state. The content root is set before the settings load,
 * and an empty path leaves that setting alone.
 */
#include "platform/backend/StartUp.h"

#include "platform/content/ContentPaths.h"
#include "platform/content/ContentSettings.h"
#include "platform/core/Time.h"
#include "platform/storage/DataFolder.h"

void ApplyStartOptions(const RunOptions& o) {
  if (!o.content.empty()) SetContentRoot(o.content);
  ContentSettings::Load();
  if (!o.dataDir.empty()) DataFolder::SetOverride(o.dataDir);
  Time::fixedStep = o.step;
}
