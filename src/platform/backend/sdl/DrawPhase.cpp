/*
 * Keeps one replaceable handler behind a single Draw phase hook, which looks the handler up each
 * time it runs.
 */
#include "platform/backend/sdl/DrawPhase.h"

#include "platform/core/Engine.h"

namespace {
std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void SetDrawPhaseHandler(std::function<void()> handler) {
  // The static's initialiser runs on the first call only, so later calls swap the handler without
  // adding another hook.
  static const bool hooked = (Engine::AddPhaseHook(FramePhase::Draw,
                                                   [] {
                                                     // A copy, so the handler may replace itself.
                                                     if (auto handler = Handler()) handler();
                                                   }),
                              true);
  (void)hooked;
  Handler() = std::move(handler);
}
