#pragma once

class GameObject;

// The UI's pointer bookkeeping.
class EventSystem {
 public:
  // True while the primary pointer is over a touch-blocking UI element.
  static bool IsPointerOverGameObject();
  // The selected UI element (a clicked button), or nullptr.
  static GameObject* currentSelectedGameObject();
};
