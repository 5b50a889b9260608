// Weak stand-ins for services that other parts of the engine define (Input, Sprite::Load), so the
// UI links and its tests run before those land; their real definitions replace these at link
// time. Delete this file once both are merged.
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"

#define PLAYTOWN_WEAK __attribute__((weak))

PLAYTOWN_WEAK int Input::touchCount() { return 0; }
PLAYTOWN_WEAK Touch Input::GetTouch(int) { return {}; }
PLAYTOWN_WEAK bool Input::GetMouseButtonDown(int) { return false; }
PLAYTOWN_WEAK bool Input::GetMouseButtonUp(int) { return false; }
PLAYTOWN_WEAK bool Input::GetMouseButton(int) { return false; }
PLAYTOWN_WEAK Vector3 Input::mousePosition() { return {}; }
PLAYTOWN_WEAK bool Input::GetBackKeyDown() { return false; }
PLAYTOWN_WEAK bool Input::GetBackKey() { return false; }
PLAYTOWN_WEAK std::shared_ptr<Sprite> Sprite::Load(const std::string&) { return nullptr; }
