#pragma once
#include <string>
#include <string_view>

namespace nrbf {

// `bytes` as valid UTF-8: each ill-formed sequence (its longest valid prefix, or one byte)
// becomes U+FFFD, the replacement current .NET decoders make too.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace nrbf
