#pragma once

// Assembles the engine: the frame's steps in their order (see Engine.h), the scene loader behind
// SceneManager, the cloner behind GameObject::Instantiate, and routines stopping with their
// owner's OnDisable. The app, the headless harness and the test base call it before the first
// frame; calling it again puts the same assembly in place. Nothing else installs any of this.
void InstallEngine();
