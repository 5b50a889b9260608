#include "platform/engine/StartUp.h"

#include "platform/ads/TestAdverts.h"
#include "platform/core/Time.h"
#include "platform/reflect/ContentPaths.h"
#include "platform/reflect/ContentSettings.h"
#include "platform/storage/DataFolder.h"

void ApplyStartOptions(const RunOptions& o) {
  if (!o.content.empty()) SetContentRoot(o.content);
  ContentSettings::Load();
  if (!o.dataDir.empty()) DataFolder::SetOverride(o.dataDir);
  Time::fixedStep = o.step;
  // A person watches the window; a headless run shows the test adverts only when asked.
  TestAdverts::SetPresenting(!o.headless || o.testAdverts);
}
