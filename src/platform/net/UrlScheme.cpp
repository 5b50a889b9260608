/*
 * Checks the text before the first ':' one character at a time and returns it in lower case, or an
 * empty string at the first character not allowed.
 */
#include "platform/net/UrlScheme.h"

#include <cctype>

std::string UrlScheme(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    // Only a letter may come first: "h2:" gives "h2", but "2h:" gives nothing.
    const bool allowed = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!allowed) return "";
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}
