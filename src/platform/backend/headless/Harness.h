#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

// Drives scenes the way the headless runner does, for game tests and the runner itself: frames
// at the fixed step (Time::fixedStep) and scripted input. Making one assembles the engine
// (InstallEngine); process state is the caller's (tests reset it through their fixture).
class Harness {
 public:
  Harness();

  // Loads a scene now, replacing the current one: a build-list name, or a path to a .json file
  // (the scene is then named by that path). False, with every fault logged, when it cannot.
  bool Load(const std::string& nameOrPath);
  // Loads scene JSON text as the scene `name`.
  bool LoadJson(const std::string& json, const std::string& name = "Fixture");

  void Step(int frames = 1);
  // Screen pixels, y up. Each puts the input in place and runs one frame; the pointer stays
  // where the last press or move put it.
  void Press(Vector2 screen);
  void Move(Vector2 screen);
  void Release();
  // The back key down for one frame.
  void Back();
  // World units, through the main camera; false, and nothing done, without one.
  bool PressWorld(Vector2 world);
  bool MoveWorld(Vector2 world);

  // The state dump (StateDump) with the fed input: "pointer": {"position", "held"}, "backKey".
  nlohmann::json Dump() const;
  // The object at the scene path, or nullptr.
  GameObject* Find(const std::string& path) const;
  // The component T on the object at the scene path, or nullptr.
  template <class T>
  T* Find(const std::string& path) const {
    GameObject* o = Find(path);
    return o ? o->GetComponent<T>().get() : nullptr;
  }
};
