#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Fields.h"
#include "platform/tween/Ease.h"

// A picture that pops up at a spot and fades away, for a moment of play (a dart landing). At rest
// its sprite renderer is see-through; ShowAt moves it to the spot, grows it from startScale
// times its own scale to its own scale in growSeconds, then fades it out over fadeSeconds. A
// second ShowAt before the end starts it afresh.
class PopEffect : public Component {
 public:
  float startScale = 0.5f;
  float growSeconds = 0.25f;
  Ease growEase = Ease::OutBack;
  float fadeSeconds = 0.35f;

  void Awake() override;
  // `position` is where the picture's pivot goes, in world units.
  void ShowAt(Vector3 position);

  static void Fields(FieldList<PopEffect>& f);

 private:
  Vector3 restScale_;
};
