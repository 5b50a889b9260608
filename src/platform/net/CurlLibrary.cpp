/*
 * Fills a table of function pointers from the system's libcurl at run time, so that callers reach
 * curl through the table instead of linking against it. Get passes Bind to BoundOnce, which
 * supplies the table or the reason there is none.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace {
// The chain stops at the first failure, leaving the later pointers unbound, so a table for which
// this returned false must not be called through.
bool Bind(CurlLibrary& c, std::string& e) {
  SharedLibrary curl;
  return curl.Open("libcurl.so.4", e) && curl.Bind("curl_global_init", c.global_init, e) &&
         curl.Bind("curl_global_cleanup", c.global_cleanup, e) && curl.Bind("curl_easy_init", c.easy_init, e) &&
         curl.Bind("curl_easy_setopt", c.easy_setopt, e) && curl.Bind("curl_easy_getinfo", c.easy_getinfo, e) &&
         curl.Bind("curl_easy_strerror", c.easy_strerror, e) && curl.Bind("curl_easy_cleanup", c.easy_cleanup, e) &&
         curl.Bind("curl_multi_init", c.multi_init, e) && curl.Bind("curl_multi_add_handle", c.multi_add_handle, e) &&
         curl.Bind("curl_multi_remove_handle", c.multi_remove_handle, e) &&
         curl.Bind("curl_multi_perform", c.multi_perform, e) &&
         curl.Bind("curl_multi_info_read", c.multi_info_read, e) && curl.Bind("curl_multi_poll", c.multi_poll, e) &&
         curl.Bind("curl_multi_wakeup", c.multi_wakeup, e) && curl.Bind("curl_multi_cleanup", c.multi_cleanup, e);
}
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) { return BoundOnce<CurlLibrary>(Bind, error); }
