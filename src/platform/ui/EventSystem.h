#pragma once
#include <functional>

#include "platform/core/Math.h"

class Button;
class GameObject;
class Graphic;

// The primary pointer as the UI reads it once per frame.
struct PointerSample {
  Vector2 position;       // screen pixels, y upwards
  bool wentDown = false;  // pressed this frame
  bool wentUp = false;    // released this frame
  bool held = false;
};

// The UI's pointer bookkeeping, an engine service: it reads the primary pointer at the start of
// every frame (before Start and Update), so button listeners run before this frame's Update.
//
//   frame | pointer                      | what happens
//   ------+------------------------------+------------------------------------------------------
//   n     | goes down on interactable B  | B is the pressed button (pressed tint while held over it)
//   m     | goes up over B               | B becomes the selected object, then B's listeners run
//   m     | goes up elsewhere            | no click; the press is dropped
//   k     | goes down not on the         | the selection stays through this frame's components
//         | selected button              | (so they still see it) and is cleared at the frame's end
//
// A press and release in the same frame on one button click it. The press that clears the
// selection is thus the first press after a click that does not land on the selected button.
class EventSystem {
 public:
  // True while the primary pointer is over a touch-blocking UI element.
  static bool IsPointerOverGameObject();
  // The selected UI element (a clicked button), or nullptr.
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* selected);

  // The pointers returned here are valid for the frame only; keep a Ref to hold one longer.
  // The topmost touch-blocking graphic at a screen position (pixels, y upwards), or nullptr.
  static Graphic* Raycast(Vector2 screenPosition);
  // The enabled button that a press at the position goes to (it may be not interactable): the
  // first on the hit graphic's object or above it within its canvas; nullptr when there is none.
  static Button* ButtonAt(Vector2 screenPosition);
  // The button under the pointer, as of this frame's input.
  static Button* hoveredButton();
  // The button on which the current press started, while the press lasts.
  static Button* pressedButton();
  static const PointerSample& pointer();

  // The frame's UI steps (engine/Engine.h). ReadPointer, after the input poll: reads the pointer,
  // tracks the pressed and hovered buttons and runs the listeners of a click. EndFrame, after the
  // GUI passes: a press that left the selected button drops the selection, unless something else
  // was selected since.
  static void ReadPointer();
  static void EndFrame();

  // Where the pointer is read from: by default Input's primary pointer (mouse button 0, which is
  // also touch 0). Scripted input and tools may replace it; an empty function restores the default.
  static void SetPointerSource(std::function<PointerSample()> source);
};
