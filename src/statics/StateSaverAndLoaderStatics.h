#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/SceneInstance.h"

// What the components that leave a scene (doors in props/, navigation in flow/, the car park in
// games/) need of the scene state saver (persistence/), which is written after them. The saver
// derives from this class, implements SaveTheState and sets `instance` in its Awake:
//   class StateSaverAndLoader : public StateSaverAndLoaderStatics {
//     void Awake() override { instance.Set(this); }
//     void SaveTheState() override;
//   };
class StateSaverAndLoaderStatics : public Component {
 public:
  // The saver of the current scene; null in a scene without one.
  static inline SceneInstance<StateSaverAndLoaderStatics> instance;
  // Raised just before the scene is saved, so that what holds the scene in a passing state (an
  // open pop-up that keeps everything behind it from being dragged) lets go of it first.
  static inline ProcessValue<Event<>> OnSaving;

  // Closes the character bar, locks the lockers and writes the scene's save file, completely,
  // before it returns: the caller asks for the next scene right after it.
  virtual void SaveTheState() = 0;

  // The leaving components' save: the scene's saver writes its file; a scene without a saver
  // saves nothing.
  static void SaveTheStateIfAny() {
    if (StateSaverAndLoaderStatics* saver = instance.get()) saver->SaveTheState();
  }
};
