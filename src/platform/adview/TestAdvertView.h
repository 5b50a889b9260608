#pragma once
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/UiDrawList.h"

// The stand-in networks' test adverts on screen (platform/ads/TestAdverts): where they lie, what
// is drawn and the interstitial's close button. They are laid out as the shared UI is, in
// reference pixels of a 1920 x 1080 canvas that scales with the screen's height, and drawn over
// the world, the canvases and the immediate-mode GUI, as a network's own view lies over the game.
//
//   interstitial   the whole screen darkened; on it the test card with 60 px to spare on each
//                  side, "TEST ADVERT", the network and the placement; in the card's top-right
//                  corner the seconds left, then the close button
//   banner         the test card as a strip 110 px high along the top edge (or the bottom),
//                  20 px in from the sides and 10 px from the edge, with the network's name
class TestAdvertView {
 public:
  // Screen pixels, y upwards, for the current screen size.
  static Rect InterstitialCard();
  static Rect CloseButton();
  static Rect BannerStrip(bool top);

  // What to draw this frame, back to front: the banner, then the interstitial over it.
  static std::vector<UiDrawItem> Build();

  // The frame step, also while the game is paused: counts the interstitial's real seconds, and a
  // press that goes down and up on its close button, once it is offered, closes it. The game sees
  // none of the presses made while an interstitial covers it.
  static void Step();
};
