#pragma once
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InstallEngine.h"
#include "platform/engine/ProcessState.h"

// Assembles the engine, starts every test from process start and steps frames at the fixed time
// step.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetEcho(false);
    InstallEngine();
    ProcessState::ResetAll();
    Debug::ClearLines();
  }
  void TearDown() override { ProcessState::ResetAll(); }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Step(Time::fixedStep);
  }
};
