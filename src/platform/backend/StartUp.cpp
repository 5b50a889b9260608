#include "platform/backend/StartUp.h"

#include "platform/backend/DataFolderLink.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/ContentSettings.h"
#include "platform/core/Time.h"

void ApplyStartOptions(const RunOptions& o) {
  if (!o.content.empty()) SetContentRoot(o.content);
  ContentSettings::Load();
  if (!o.dataDir.empty()) UseDataFolder(o.dataDir);
  Time::fixedStep = o.step;
}
