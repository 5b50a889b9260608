/*
 * Runs scenes frame by frame under scripted input. The input methods first place their state in
 * InputFeed and then call Step, so the frame sees it; the world-space forms convert the point and
 * go on through the screen-space ones. Constructing a Harness installs the engine, which therefore
 * precedes any load or step.
 */
#include "platform/backend/headless/Harness.h"

#include "platform/backend/headless/InputFeed.h"
#include "platform/camera/Camera.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/ScenePaths.h"
#include "platform/content/StateDump.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InstallEngine.h"

namespace {
bool ToScreen(Vector2 world, Vector2& screen) {
  Camera* camera = Camera::main();
  if (!camera) return false;
  screen = camera->WorldToScreenPoint(Vector3(world));
  return true;
}
}  // namespace

Harness::Harness() { InstallEngine(); }

bool Harness::Load(const std::string& nameOrPath) { return SceneManager::LoadNow(nameOrPath); }

bool Harness::LoadJson(const std::string& json, const std::string& name) {
  // The text has to be registered under the name first, because LoadNow is given only that name.
  SceneLoader::AddFixture(name, json);
  return SceneManager::LoadNow(name);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) Engine::Step(Time::fixedStep);
}

void Harness::Press(Vector2 screen) {
  InputFeed::PointerDown(screen);
  Step();
}

void Harness::Move(Vector2 screen) {
  InputFeed::PointerMove(screen);
  Step();
}

void Harness::Release() {
  InputFeed::PointerUp();
  Step();
}

void Harness::Back() {
  InputFeed::SetBackKey(true);
  Step();
  // Lowered without running another frame, so the next frame, whoever steps it, is the first to
  // see the key up.
  InputFeed::SetBackKey(false);
}

bool Harness::PressWorld(Vector2 world) {
  Vector2 screen;
  // Returning before Press means that no input is fed and no frame runs, so a failed call leaves
  // the frame count alone.
  if (!ToScreen(world, screen)) return false;
  Press(screen);
  return true;
}

bool Harness::MoveWorld(Vector2 world) {
  Vector2 screen;
  if (!ToScreen(world, screen)) return false;
  Move(screen);
  return true;
}

nlohmann::json Harness::Dump() const {
  nlohmann::json dump = StateDump::Capture();
  // The pointer and back key are added here from InputFeed, on top of what StateDump captures.
  InputFeed::Pointer p = InputFeed::pointer();
  dump["pointer"] = {{"position", {p.position.x, p.position.y}}, {"held", p.held}};
  dump["backKey"] = InputFeed::backKey();
  return dump;
}

GameObject* Harness::Find(const std::string& path) const { return ScenePaths::Find(path); }
