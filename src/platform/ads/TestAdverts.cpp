/*
 * Keeps one process-wide state: whether a screen presents adverts, and at most one interstitial
 * and one banner. Show calls are dropped unless showing() holds. A stored interstitial gathers
 * time through Advance until it is closable, and CloseInterstitial then removes it; the game
 * counts as paused for as long as it is stored.
 */
#include "platform/ads/TestAdverts.h"

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/net/ServiceSettings.h"

namespace {
struct State {
  bool presenting = false;
  std::optional<TestAdverts::Interstitial> interstitial;
  std::optional<TestAdverts::Banner> banner;
};
ProcessValue<State> state;
}  // namespace

void TestAdverts::SetPresenting(bool presenting) { state.presenting = presenting; }

bool TestAdverts::showing() { return state.presenting && ServiceSettings::Current().testAdvertsShown; }

void TestAdverts::ShowInterstitial(Advert advert) {
  if (!showing() || state.interstitial) return;
  Debug::Log("Test advert shown over the game: " + advert.network + ", " + advert.detail);
  // Comes after the log line, which still needs the strings moved out here.
  state.interstitial = Interstitial{std::move(advert), 0};
}

void TestAdverts::ShowBanner(Banner banner) {
  // A new banner replaces the one already up, whereas an interstitial blocks the next.
  if (showing()) state.banner = std::move(banner);
}

void TestAdverts::HideBanner() { state.banner.reset(); }

const std::optional<TestAdverts::Interstitial>& TestAdverts::interstitial() { return state.interstitial; }

const std::optional<TestAdverts::Banner>& TestAdverts::banner() { return state.banner; }

bool TestAdverts::PausesGame() { return state.interstitial.has_value(); }

void TestAdverts::Advance(float realSeconds) {
  if (state.interstitial) state.interstitial->shownSeconds += realSeconds;
}

bool TestAdverts::closable() {
  // A little slack: frame lengths summed in float fall short of a whole number of seconds.
  return state.interstitial && state.interstitial->shownSeconds >= kCloseAfterSeconds - 1e-4f;
}

bool TestAdverts::CloseInterstitial() {
  // closable() is also false when no interstitial is up, which makes the dereferences below valid.
  if (!closable()) return false;
  Debug::Log("Test advert closed: " + state.interstitial->network + ", " + state.interstitial->detail);
  state.interstitial.reset();
  return true;
}
