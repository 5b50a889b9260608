#include "platform/backend/headless/InputFeed.h"

#include "platform/core/ProcessState.h"

// The input service's feeding calls go beside each record below once that service has them.
namespace {
InputFeed::Pointer fedPointer;
bool fedBackKey = false;
const ProcessState::Registration reset([] {
  fedPointer = {};
  fedBackKey = false;
});
}  // namespace

void InputFeed::PointerDown(Vector2 screen) { fedPointer = {screen, true}; }
void InputFeed::PointerMove(Vector2 screen) { fedPointer.position = screen; }
void InputFeed::PointerUp() { fedPointer.held = false; }
void InputFeed::SetBackKey(bool down) { fedBackKey = down; }
InputFeed::Pointer InputFeed::pointer() { return fedPointer; }
bool InputFeed::backKey() { return fedBackKey; }
