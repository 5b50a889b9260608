#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InstallEngine.h"
#include "platform/engine/ProcessState.h"
#include "platform/storage/DataFolder.h"
#include "support/TempDir.h"

// Assembles the engine, starts every test from process start with a data folder of its own (so
// no test finds another's save files) and steps frames at the fixed time step.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetEcho(false);
    InstallEngine();
    ProcessState::ResetAll();
    dataFolder_ = std::make_unique<TempDir>();
    DataFolder::SetOverride(dataFolder_->Path());
    Debug::ClearLines();
  }
  void TearDown() override {
    ProcessState::ResetAll();
    dataFolder_.reset();
  }
  // The test's data folder, empty at its start.
  const std::string& DataPath() const { return dataFolder_->Path(); }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Step(Time::fixedStep);
  }

 private:
  std::unique_ptr<TempDir> dataFolder_;
};
