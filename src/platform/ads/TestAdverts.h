#pragma once
#include <optional>
#include <string>

// What the stand-in networks show in test mode, as a person sees it: at most one full-screen
// interstitial, which pauses the game (as a network's advert does when it covers the game) until
// it is closed, and the banner strip at the top. The stand-ins put their adverts here; the frame
// draws them (platform/adview), counts the interstitial's seconds and closes it.
//
// Nothing is shown unless a screen presents them (the window does; the headless runner when
// asked) and testAdverts.show in the service settings is true. Otherwise the stand-ins' calls are
// still made and recorded, and nothing appears or pauses.
class TestAdverts {
 public:
  struct Advert {
    std::string network;  // "Facebook Audience Network"
    std::string detail;   // "interstitial, placement default"
  };
  struct Interstitial : Advert {
    float shownSeconds = 0;  // real time since it appeared
  };
  struct Banner : Advert {
    bool top = true;  // a strip along the top edge of the screen, else the bottom
  };
  // Seconds of real time before an interstitial offers its close button.
  static constexpr float kCloseAfterSeconds = 3;

  static void SetPresenting(bool presenting);
  // Whether adverts put here appear: a screen presents them and the settings allow it.
  static bool showing();

  // Shows a full-screen advert, unless one is already up (a network shows one at a time).
  static void ShowInterstitial(Advert advert);
  static void ShowBanner(Banner banner);
  static void HideBanner();

  static const std::optional<Interstitial>& interstitial();
  static const std::optional<Banner>& banner();
  // True while an interstitial covers the game.
  static bool PausesGame();
  // The interstitial's clock, in real seconds.
  static void Advance(float realSeconds);
  static bool closable();
  // Closes the interstitial if it offers its close button; true if it closed.
  static bool CloseInterstitial();
};
