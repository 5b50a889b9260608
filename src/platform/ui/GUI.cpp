#include "platform/ui/GUI.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"

namespace {
std::vector<GuiDrawCommand>& Commands() {
  static std::vector<GuiDrawCommand> commands;
  return commands;
}

void StartFrame() {
  Commands().clear();
  GUI::color = Color::white();
  GUI::depth = 0;
}

const bool hooked = [] {
  Engine::AddPhaseHook(FramePhase::Input, StartFrame);
  return true;
}();

ProcessState::Registration reset(StartFrame);
}  // namespace

void GUI::DrawTexture(Rect rect, const std::shared_ptr<Sprite>& texture) {
  if (!texture || Engine::currentGuiPass() != GuiPass::Repaint) return;
  Commands().push_back({rect, texture, color, depth});
}

std::vector<GuiDrawCommand> GUI::drawList() {
  std::vector<GuiDrawCommand> out = Commands();
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.depth > b.depth; });
  return out;
}

const std::shared_ptr<Sprite>& GUI::whiteTexture() {
  static const std::shared_ptr<Sprite> white = [] {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "white";
    sprite->pixelSize = {1, 1};
    return sprite;
  }();
  return white;
}
