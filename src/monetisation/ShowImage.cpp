/*
 * Start runs showimage, which works out this game's own store address, has WhyNotShown check the
 * answers held in GameManager, and then either slides the banner in or asks for an interstitial.
 * The game is paused when the slide-in completes, not when it begins. Both buttons go through
 * SlideOut, which lets time run again and clears the dimmer.
 */
#include "monetisation/ShowImage.h"

#include "monetisation/Analytics.h"
#include "monetisation/BrioAdsManager.h"
#include "monetisation/GameManager.h"
#include "monetisation/ParentalGate.h"
#include "monetisation/PromotionText.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/net/Application.h"
#include "platform/net/ServiceSettings.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiTween.h"

REGISTER_COMPONENT(ShowImage);
REGISTER_UI_ACTION(ShowImage, crossbutton);
REGISTER_UI_ACTION(ShowImage, adLinkbutton);

void ShowImage::Fields(FieldList<ShowImage>& f) {
  f.Add("imageToDisplay", &ShowImage::imageToDisplay)
      .Add("mygamelink", &ShowImage::mygamelink)
      .Add("blackTexture", &ShowImage::blackTexture);
}

void ShowImage::Start() { showimage(); }

std::string ShowImage::WhyNotShown() const {
  const GameManager& promotion = GameManager::Instance();
  // The comparison is exact, so "True" or "true" followed by a line break counts as off.
  if (promotion.boolyesno != "true")
    return "the promotion is not on (status \"" + PromotionText::Printable(promotion.boolyesno) + "\")";
  // The link and the picture may each be absent, so this test has to come before the link is
  // dereferenced below.
  if (!promotion.link) return "no link has arrived";
  if (!promotion.texture) return "no picture has arrived";
  // This game's page in the store application counts as its own too.
  if (*promotion.link == mygamelink || *promotion.link == "market://details?id=" + Application::identifier())
    return "the link is this game's own page";
  if (const std::string why = Application::WhyNotOpenable(*promotion.link); !why.empty())
    return "the link is " + why;
  return "";
}

void ShowImage::showimage() {
  // Must be set before WhyNotShown runs, which compares the promoted link with it.
  mygamelink = ServiceSettings::Current().storeWebsite + "/store/apps/details?id=" + Application::identifier();
  Debug::Log("inside the function" + mygamelink);
  if (const std::string why = WhyNotShown(); !why.empty()) {
    Debug::Log("Cross promotion not shown: " + why + "; an interstitial instead");
    BrioAdsManager::ShowLumoAd();
    Analytics::LogEvent("Ad is not come", "Ad is not come", 1);
    return;
  }
  const std::shared_ptr<const RgbaImage> picture = GameManager::Instance().texture;
  // The pointer handed to the sprite points at the pixels but shares ownership of the whole
  // picture, so they stay valid for as long as it is held, even if GameManager takes another
  // texture.
  imageToDisplay->GetComponent<Image>()->sprite =
      Sprite::FromPixels("promotion", picture->width, picture->height,
                         std::shared_ptr<const std::vector<std::uint8_t>>(picture, &picture->pixels), {0, 0});
  blackTexture->raycastTarget = true;
  TweenColor(blackTexture.get(), {0, 0, 0, 0.5f}, 1);
  Tween::MoveLocalX(imageToDisplay.get(), 0, 0.7f).SetDelay(0.2f).SetEase(Ease::OutBack).OnComplete(this, [] {
    Analytics::LogEvent("The People Who see Ad", "Dialog Appearance", 1);
    Time::timeScale = 0;
  });
}

void ShowImage::SlideOut(const char* analyticsCategory) {
  // Undoes the pause set at the end of the slide-in; without it the game would stay frozen after
  // the banner is closed.
  Time::timeScale = 1;
  Analytics::LogEvent(analyticsCategory, "Cross Button Press", 1);
  blackTexture->raycastTarget = false;
  TweenColor(blackTexture.get(), {0, 0, 0, 0}, 1);
  Tween::MoveLocal(imageToDisplay.get(), {-11112.95f, -1.66f, 1}, 0.7f).SetDelay(0.2f).SetEase(Ease::OutBack);
}

void ShowImage::crossbutton() { SlideOut("The People Who Press Cross Button"); }

void ShowImage::adLinkbutton() {
  // The banner leaves before the gate asks, so it is gone whether the grown-up passes or not.
  SlideOut("The People Who Press Install Button");
  if (const auto& link = GameManager::Instance().link) ParentalGate::OpenURL(*link);
}
