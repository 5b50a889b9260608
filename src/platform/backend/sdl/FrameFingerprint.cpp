/*
 * Folds what a frame's lists hold into one 64-bit number, which FrameRenderer compares with that
 * of the last drawn frame to tell whether anything changed. Values are added one after another, so
 * their order counts as well as their content. A new field that affects drawing has to be added
 * here too, or a change in it alone goes unnoticed.
 */
#include "platform/backend/sdl/FrameFingerprint.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace {
// FNV-1a over the bytes of each value added.
class Hash {
 public:
  template <class T>
  Hash& Add(const T& value) {
    // Raw bytes include any padding, whose content is not fixed, so structs such as Rect and Color
    // have overloads that add them field by field.
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) state_ = (state_ ^ b) * 1099511628211ull;
    return *this;
  }
  Hash& Add(const std::string& text) {
    // The length goes first so neighbouring texts cannot run together: "ab", "c" differs from "a",
    // "bc".
    Add(text.size());
    for (char c : text) Add(c);
    return *this;
  }
  Hash& Add(const Rect& r) { return Add(r.x).Add(r.y).Add(r.width).Add(r.height); }
  Hash& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
  Hash& Add(const std::vector<UiDrawItem>& items) {
    Add(items.size());
    for (const UiDrawItem& item : items) {
      // A sprite counts by its address, not its pixels.
      Add(item.kind).Add(item.rect).Add(item.uv).Add(item.color).Add(item.sprite.get()).Add(item.text);
      Add(item.fontSize).Add(item.alignment).Add(item.bold).Add(item.sliced).Add(item.sliceScale);
    }
    return *this;
  }
  uint64_t value() const { return state_; }

 private:
  uint64_t state_ = 14695981039346656037ull;
};
}  // namespace

uint64_t FrameFingerprint(const DrawList& world, const std::vector<UiDrawItem>& ui,
                          const std::vector<GuiDrawCommand>& gui, const std::vector<UiDrawItem>& adverts,
                          const WorldView& view, int width, int height) {
  Hash h;
  h.Add(width).Add(height).Add(view.pixelsPerUnitX).Add(view.pixelsPerUnitY).Add(view.originX).Add(view.originY);
  h.Add(world.items().size());
  for (const DrawItem& item : world.items()) {
    h.Add(item.kind).Add(item.renderer).Add(item.sprite).Add(item.color).Add(item.flipX).Add(item.sliced);
    for (const auto& row : item.world.m)
      for (float v : row) h.Add(v);
    h.Add(item.size.x).Add(item.size.y).Add(item.rect.min.x).Add(item.rect.min.y).Add(item.rect.max.x).Add(item.rect.max.y);
    h.Add(item.firstVertex).Add(item.vertexCount).Add(item.particles).Add(item.particleCount);
  }
  // Line items hold only a range into this list, so the points are added themselves.
  for (const LineVertex& v : world.lineVertices())
    h.Add(v.position.x).Add(v.position.y).Add(v.position.z).Add(v.width).Add(v.color);
  h.Add(ui);
  h.Add(gui.size());
  for (const GuiDrawCommand& command : gui) h.Add(command.rect).Add(command.texture.get()).Add(command.color);
  h.Add(adverts);
  return h.value();
}
