#include "platform/ui/EventSystem.h"

// Until the UI is linked in, nothing blocks the pointer; the UI's own definition replaces this.
__attribute__((weak)) bool EventSystem::IsPointerOverGameObject() { return false; }
