#pragma once
#include <string>
#include <string_view>

// The promotion server's answers as the debug log shows them. The server is outside the game: its
// text may hold line breaks or be long, and one answer must stay one short log line.
namespace PromotionText {
inline constexpr size_t kMaxLogged = 200;

// `text` with control characters written as \xNN and cut after kMaxLogged bytes ("..." added).
std::string Printable(std::string_view text);
}  // namespace PromotionText
