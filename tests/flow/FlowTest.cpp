/*
 * Keeps a record of state saves, one entry per save naming the active scene and the fader's
 * direction, in a function-local list shared across scenes.
 */
#include "flow/FlowTest.h"

#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(RecordingSaver);

void RecordingSaver::Fields(FieldList<RecordingSaver>&) {}

std::vector<std::string>& RecordingSaver::saves() {
  static std::vector<std::string> saves;
  return saves;
}

void RecordingSaver::SaveTheState() {
  ScreenFaderStatics* fader = ScreenFaderStatics::instance.get();
  saves().push_back(SceneManager::activeSceneName() + (fader && fader->FadingDirection == 1 ? ", covering" : ", uncovered"));
}
