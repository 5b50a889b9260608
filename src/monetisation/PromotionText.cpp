/*
 * Makes outside text fit for one log line; a line feed, for instance, comes out as \x0a.
 */
#include "monetisation/PromotionText.h"

#include <cstdio>

std::string PromotionText::Printable(std::string_view text) {
  const bool cut = text.size() > kMaxLogged;
  std::string out;
  // The limit counts input bytes, so 200 control characters still give 800 characters of output.
  for (unsigned char c : text.substr(0, kMaxLogged)) {
    if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return cut ? out + "..." : out;
}
