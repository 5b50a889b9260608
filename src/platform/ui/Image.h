#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

enum class ImageType { Simple, Filled };
// How a filled image shows part of itself; fillOrigin 0 starts at the left (or bottom) edge,
// 1 at the right (or top) edge.
enum class FillMethod { Horizontal, Vertical };

// A picture in the UI; without a sprite it is a plain rectangle of its colour.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  // Fits the sprite inside the rectangle keeping its proportions, placed by the element's pivot.
  bool preserveAspect = false;

  // The shown part of a filled image, 0..1 (values outside are clamped).
  float fillAmount() const { return Mathf::Clamp01(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

  static void Fields(FieldList<Image>& f);

 private:
  float fillAmount_ = 1;
};
