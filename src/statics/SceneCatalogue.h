#pragma once
#include <array>
#include <string>

#include "platform/core/SceneManager.h"

// The scene catalogue: the number by which components name a scene (LoadScene, a door's target),
// and the name that the scene loader takes and that components compare with the active scene's.
// Every folder may use it; the loading screen (flow/) is reached by its name alone.
struct SceneCatalogue {
  static constexpr int kSize = 7;
  static constexpr std::array<const char*, kSize> kNames = {
      "1. MainMenuScene", "2. OutsideScene",  "3. ATM Scene", "4. Office Scene",
      "5. Bathroom Scene", "6. ParkingScene", "7. DartGame",
  };
  static constexpr const char* kLoadingScene = "LoadingScene";

  // The name of catalogue number `number`; "" for a number outside 0 to 6.
  static std::string Name(int number) { return number >= 0 && number < kSize ? kNames[number] : ""; }
  // One of the seven scenes, or the loading scene.
  static bool Contains(const std::string& name) {
    for (const char* n : kNames)
      if (name == n) return true;
    return name == kLoadingScene;
  }
  // The scene of `number` is in the catalogue and the content holds it, so asking for it leads
  // somewhere: until then doors stay closed and buttons stay inert.
  static bool Exists(int number) { return !Name(number).empty() && SceneManager::CanLoad(Name(number)); }
};
