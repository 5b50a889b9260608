#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/net/RgbaImage.h"

// What the promotion server said, shared from the scene that fetches it (LoadImage) to the one
// that shows it (ShowImage). One per process, made at the first use of Instance(). The fields
// fill in independently as the answers arrive and are only ever overwritten by a later fetch.
class GameManager {
 public:
  static GameManager& Instance();

  std::shared_ptr<const RgbaImage> texture;  // the promotion picture
  std::optional<std::string> link;           // the promoted game's store link, as the server sent it
  std::string boolyesno;                     // the server's on/off answer; on only when exactly "true"
};
