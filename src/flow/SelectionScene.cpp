/*
 * Hides the banner advert once, as its scene starts, and keeps no state.
 */
#include "flow/SelectionScene.h"

#include "monetisation/BrioAdsManager.h"
#include "platform/reflect/ComponentRegistry.h"

REGISTER_COMPONENT(SelectionScene);

void SelectionScene::Fields(FieldList<SelectionScene>&) {}

void SelectionScene::Start() { BrioAdsManager::HideBannerAd(); }
