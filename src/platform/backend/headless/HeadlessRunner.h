#pragma once
#include <functional>

#include "platform/engine/RunOptions.h"

// `playtown --headless`: loads options.scene with no window, plays the script, runs the frames
// at the fixed step, calls `lastFrame` (which may take its picture: the play as the script left
// it, before the closing save tidies the scene), tells the game it closes
// (Application::OnClosing), writes the state dump, and prints a one-line summary. SIGINT or
// SIGTERM ends the script and the frames early, the rest as usual. Returns the exit code: 0; 1
// when the scene, the script, `lastFrame` or the dump fails; 2 for options it cannot use;
// 128 + the signal after a stop signal.
int RunHeadless(const RunOptions& options, const std::function<bool()>& lastFrame = {});

// `playtown --validate`: checks the content folder, prints every fault (and notes); 1 on any
// fault, else 0.
int RunValidate(const RunOptions& options);
