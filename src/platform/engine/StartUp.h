#pragma once
#include "platform/engine/RunOptions.h"

// What every backend does first with the command line: the content folder and its settings
// (build list, tags), the persistent data folder, the headless frame step, and whether the
// stand-in networks show their test adverts.
void ApplyStartOptions(const RunOptions& options);
