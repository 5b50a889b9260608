/*
 * Turns plain calls into design and progression events and passes them straight to the current
 * analytics SDK. Design events are parts joined by colons, with numbers written by FormatValue.
 */
#include "monetisation/Analytics.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/analytics/AnalyticsSdk.h"

void Analytics::init() { AnalyticsSdk::Current().Initialize(); }

void Analytics::LogScreen(const std::string& screenName) {
  AnalyticsSdk::Current().NewDesignEvent("screenName:" + screenName);
}

void Analytics::LogEvent(const std::string& eventCategory, const std::string& eventName, float value) {
  AnalyticsSdk::Current().NewDesignEvent(eventCategory + ":" + eventName + ":" + FormatValue(value));
}

void Analytics::LogLevelStart(int levelNo) {
  AnalyticsSdk::Current().NewProgressionEvent(ProgressionStatus::Start, "GamePlay", "Level", levelNo);
}

void Analytics::LogLevelComplete(int levelNo) {
  AnalyticsSdk::Current().NewProgressionEvent(ProgressionStatus::Complete, "GamePlay", "Level", levelNo);
}

void Analytics::LogLevelFail(int levelNo) {
  AnalyticsSdk::Current().NewProgressionEvent(ProgressionStatus::Fail, "GamePlay", "Level", levelNo);
}

std::string Analytics::FormatValue(float value) {
  // Both special cases are settled before the conversion, which would write "nan" and "inf", and
  // the upper-casing would then make "NAN" and "INF".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The shortest form within seven significant digits, independent of the C locale; exponents as
  // the general format writes them: "E", a sign and at least two digits.
  char text[32];
  // Rounds to seven digits: 12345678 becomes 1.234568e+07 here and 1.234568E+07 after the loop.
  // The longest result is well under 32 characters.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
  std::string out(text, error == std::errc() ? end : text);
  // The cast to unsigned char is needed because std::toupper is undefined for negative values
  // other than EOF.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
