#pragma once
#include <optional>
#include <string>

#include "platform/net/RgbaImage.h"

// What one finished GET produced; filled on the transfer thread, read on the main loop.
struct HttpResult {
  bool networkError = false;  // no usable answer: bad URL, refused, timed out, too large
  bool httpError = false;     // the server answered with a status of 400 or more
  bool decodeError = false;   // an image was asked for and the answer is not one
  long status = 0;            // HTTP status code, 0 when no answer came
  std::string error;          // empty on success
  std::string body;           // the answer as received (kept for HTTP errors too)
  std::optional<RgbaImage> image;
};
