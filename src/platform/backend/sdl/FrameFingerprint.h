#pragma once
#include <cstdint>
#include <vector>

#include "platform/backend/sdl/WorldView.h"
#include "platform/render/DrawList.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UiDrawList.h"

// A hash of everything a frame's drawing reads from its lists: every item of the world, UI, GUI
// and test-advert lists (kind, picture, matrix, colour, rectangles, text, line points), the camera's view and
// the target's size. Two frames with the same fingerprint draw the same picture; so does any
// renderer that reaches the screen through these lists.
uint64_t FrameFingerprint(const DrawList& world, const std::vector<UiDrawItem>& ui,
                          const std::vector<GuiDrawCommand>& gui, const std::vector<UiDrawItem>& adverts,
                          const WorldView& view, int width, int height);
