#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/reflect/Fields.h"

class Image;

// The cross-promotion banner: before its first frame it shows the promoted game that LoadImage
// fetched (in an earlier scene) sliding in over a dimmed scene, and pauses the game under it; if
// the promotion is off, incomplete, unusable or this game's own, it asks for an interstitial
// instead and logs one line saying why. The banner's close and install buttons slide it out;
// install then opens the promoted game's link once a grown-up has passed the parental gate.
class ShowImage : public Component {
 public:
  Ref<GameObject> imageToDisplay;  // the banner picture (a UI image), parked off screen
  std::string mygamelink;          // this game's own store page, set before the check
  Ref<Image> blackTexture;         // full-screen dimmer; blocks touches while the banner is up

  void Start() override;

  void showimage();
  void crossbutton();
  void adLinkbutton();

  static void Fields(FieldList<ShowImage>& f);

 private:
  // Why the banner cannot be shown, or empty when it can.
  std::string WhyNotShown() const;
  void SlideOut(const char* analyticsCategory);
};
