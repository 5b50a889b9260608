/*
 * Creates the process's single GameManager on first request and returns the same object
 * afterwards.
 */
#include "monetisation/GameManager.h"

#include "platform/core/ProcessValue.h"

GameManager& GameManager::Instance() {
  static ProcessValue<std::unique_ptr<GameManager>> instance;
  if (!instance) instance = std::make_unique<GameManager>();
  return *instance;
}
