/*
 * Collects the pictures that components draw from OnGUI and hands them out sorted for drawing.
 * BeginFrame() has to come before RunPasses(), or the last frame's commands would be drawn again.
 */
#include "platform/ui/GUI.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/ProcessValue.h"
#include "platform/core/internal/WorldHooks.h"

namespace {
std::vector<GuiDrawCommand>& Commands() {
  static ProcessValue<std::vector<GuiDrawCommand>> commands;
  return commands;
}

enum class Pass { Layout, Repaint };
ProcessValue<Pass> pass{Pass::Layout};
}  // namespace

void GUI::BeginFrame() {
  Commands().clear();
  color = Color::white();
  depth = 0;
}

void GUI::RunPasses() {
  pass = Pass::Layout;
  WorldHooks::RunHook(&Component::OnGUI, "OnGUI");
  pass = Pass::Repaint;
  WorldHooks::RunHook(&Component::OnGUI, "OnGUI");
}

void GUI::DrawTexture(Rect rect, const std::shared_ptr<Sprite>& texture) {
  // OnGUI runs twice a frame; recording in one pass keeps each picture from appearing double.
  if (!texture || pass != Pass::Repaint) return;
  Commands().push_back({rect, texture, color, depth});
}

std::vector<GuiDrawCommand> GUI::drawList() {
  std::vector<GuiDrawCommand> out = Commands();
  // The sort must be stable to keep the drawing order within a depth: depths 0, 5, 0 become 5, 0,
  // 0 with the two zeros in their recorded order.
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
