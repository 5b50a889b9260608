/*
 * Fetches the promotion picture, link and on/off status in three independent coroutines and stores
 * each answer in GameManager as it arrives. They may finish in any order. One that is offline or
 * whose request fails ends without writing, so a value from an earlier fetch stays in place.
 */
#include "monetisation/LoadImage.h"

#include "monetisation/Analytics.h"
#include "monetisation/GameManager.h"
#include "monetisation/PromotionText.h"
#include "platform/core/Debug.h"
#include "platform/net/Reachability.h"
#include "platform/net/ServiceSettings.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/routine/Routine.h"

REGISTER_COMPONENT(LoadImage);

void LoadImage::Fields(FieldList<LoadImage>&) {}

namespace {
bool Offline() { return Reachability::Current() == NetworkReachability::NotReachable; }

// The wait for a request's answer. Kept in a named variable while awaited: GCC 12 destroys a
// temporary awaiter that holds a handle twice.
WaitUntil Arrival(const WebRequest& request) {
  // The lambda captures the request by value, so the condition does not depend on the reference
  // parameter after this function has returned.
  return WaitUntil{[request] { return request.isDone(); }};
}

// A text answer, or nothing after a failure (which the request has logged with its address).
std::optional<std::string> Answer(const WebRequest& request) {
  if (request.isNetworkError() || request.isHttpError()) return std::nullopt;
  return request.text();
}
}  // namespace

std::string LoadImage::ServerUrl(const char* path) {
  // Trailing slashes are cut from a local copy, however many there are, so the path has to bring
  // its own leading slash. An empty setting yields the path alone.
  std::string base = ServiceSettings::Current().promotionServer;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

void LoadImage::Start() {
  StartCoroutine(LoadImageInternet());
  StartCoroutine(GetTextLInk());
  StartCoroutine(GetTextBool());
  Analytics::init();
}

Routine LoadImage::LoadImageInternet() {
  // Checked only before the request; a connection lost later shows up as a missing picture.
  if (Offline()) co_return;
  WebUrl = ServerUrl(kPicturePath);
  Link = WebRequest::GetImage(WebUrl);
  const WaitUntil pictureArrived = Arrival(Link);
  co_await pictureArrived;
  const RgbaImage* picture = Link.image();
  if (!picture) co_return;
  // One side over the limit is enough to reject the picture, while a side of exactly
  // kMaxPictureSide is accepted.
  if (picture->width > kMaxPictureSide || picture->height > kMaxPictureSide) {
    Debug::Log("The promotion picture is " + std::to_string(picture->width) + " x " + std::to_string(picture->height) +
               " pixels, more than " + std::to_string(kMaxPictureSide) + " a side; it is not kept");
    co_return;
  }
  // Copied into shared ownership, so that tex and GameManager hold one read-only picture that
  // lives on independently of the request.
  tex = std::make_shared<const RgbaImage>(*picture);
  GameManager::Instance().texture = tex;
  Analytics::LogEvent("Image is Loaded", "Image is Loaded", 1);
}

Routine LoadImage::GetTextLInk() {
  if (Offline()) co_return;
  const WebRequest request = WebRequest::Get(ServerUrl(kLinkPath));
  const WaitUntil arrived = Arrival(request);
  co_await arrived;
  const std::optional<std::string> link = Answer(request);
  if (!link) co_return;
  // Stored exactly as received; PromotionText::Printable is applied only to the text that goes to
  // the log.
  GameManager::Instance().link = *link;
  Debug::Log(PromotionText::Printable(*link));
  Analytics::LogEvent("The Game Link is ", *link, 1);
  Debug::Log("The Game Link is" + PromotionText::Printable(*link));
}

Routine LoadImage::GetTextBool() {
  if (Offline()) co_return;
  const WebRequest request = WebRequest::Get(ServerUrl(kStatusPath));
  const WaitUntil arrived = Arrival(request);
  co_await arrived;
  const std::optional<std::string> status = Answer(request);
  if (!status) co_return;
  Debug::Log(PromotionText::Printable(*status));
  // Stored untrimmed. Since only an exact "true" means on, "true" followed by a line break counts
  // as off.
  GameManager::Instance().boolyesno = *status;
}
