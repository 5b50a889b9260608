#pragma once
#include <string>
#include <string_view>

// The scheme of `url` in lower case ("https" for "HTTPS://x"), or "" when the URL does not start
// with a well-formed scheme followed by ':'.
std::string UrlScheme(std::string_view url);
