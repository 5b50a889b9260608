#pragma once
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/net/RgbaImage.h"
#include "platform/net/WebRequest.h"
#include "platform/reflect/Fields.h"

class Routine;

// Fetches what the promotion server says in the background, into GameManager: before its first
// frame it starts the picture, link and status requests side by side (online only) and
// initialises analytics. Nothing waits for them: each answer lands when it arrives, and a failed
// or unusable one (an error, a picture that cannot be decoded or is too large) leaves its field as
// it was. The server's base address is promotion.server in the service settings.
class LoadImage : public Component {
 public:
  std::string WebUrl;                    // the picture's address
  std::shared_ptr<const RgbaImage> tex;  // the picture, once decoded
  WebRequest Link;                       // the running picture download

  // A picture wider or higher than this is not kept: no screen's texture takes it whole.
  static constexpr int kMaxPictureSide = 4096;
  static constexpr const char* kStatusPath = "/lumo-ads/api/getAdStatus?id=2";
  static constexpr const char* kLinkPath = "/lumo-ads/api/getAdPs?id=2";
  static constexpr const char* kPicturePath = "/lumo-ads/api/getAdImg?id=2";
  // The server's base address (without a trailing '/') followed by `path`.
  static std::string ServerUrl(const char* path);

  void Start() override;

  static void Fields(FieldList<LoadImage>& f);

 private:
  Routine LoadImageInternet();
  Routine GetTextLInk();
  Routine GetTextBool();
};
