#pragma once
#include <string>

// The game's events, in the shape the analytics service takes them, so callers pass plain values
// and never touch the service. Main loop only; nothing is checked, escaped or reported back.
class Analytics {
 public:
  // Initialises the service; repeats are the service's to ignore.
  static void init();
  // Design event "screenName:" + screenName.
  static void LogScreen(const std::string& screenName);
  // Design event category + ":" + name + ":" + value, the value in the general format with at most
  // seven significant digits and no trailing zeros (1 is "1", 0.5 is "0.5", 1e-5 is "1E-05").
  static void LogEvent(const std::string& eventCategory, const std::string& eventName, float value);
  // Progression events in the hierarchy "GamePlay" / "Level", the level number as the score.
  static void LogLevelStart(int levelNo);
  static void LogLevelComplete(int levelNo);
  static void LogLevelFail(int levelNo);

  // The text LogEvent writes for `value`.
  static std::string FormatValue(float value);
};
