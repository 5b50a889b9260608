#pragma once
#include "platform/engine/RunOptions.h"

// What every backend does first with the command line: the content folder and its settings
// (build list, tags), the persistent data folder, and the headless frame step.
void ApplyStartOptions(const RunOptions& options);
