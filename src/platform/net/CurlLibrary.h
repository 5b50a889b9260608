#pragma once
#include <curl/curl.h>

#include <string>

// The functions of libcurl the HTTP worker calls, from the library loaded when the first transfer
// starts rather than with the game: it brings a TLS stack and a score of other libraries that a
// run without network requests never touches, and whose loading and linking would delay every
// start.
struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_global_cleanup) global_cleanup;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_cleanup) multi_cleanup;

  // The library, loaded on the first call (thread-safe) and kept; nullptr when it cannot be
  // loaded, with the reason in `error`.
  static const CurlLibrary* Get(std::string& error);
};
