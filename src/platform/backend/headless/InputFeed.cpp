/*
 * Passes scripted pointer and back-key input on to Input and keeps the last values fed in
 * process-wide state, which the two getters read back.
 */
#include "platform/backend/headless/InputFeed.h"

#include "platform/core/ProcessValue.h"
#include "platform/input/Input.h"

namespace {
ProcessValue<InputFeed::Pointer> fedPointer;
ProcessValue<bool> fedBackKey{false};
}  // namespace

void InputFeed::PointerDown(Vector2 screen) {
  fedPointer = {screen, true};
  Input::PointerDown(screen);
}
void InputFeed::PointerMove(Vector2 screen) {
  fedPointer.position = screen;
  Input::PointerMove(screen);
}
void InputFeed::PointerUp() {
  // Only the flag is cleared: the release goes out at the kept position.
  fedPointer.held = false;
  Input::PointerUp(fedPointer.position);
}
void InputFeed::SetBackKey(bool down) {
  fedBackKey = down;
  Input::SetBackKey(down);
}
InputFeed::Pointer InputFeed::pointer() { return fedPointer; }
bool InputFeed::backKey() { return fedBackKey; }
