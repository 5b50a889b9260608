#pragma once
#include <memory>
#include <string>

enum class ProgressionStatus { Start, Complete, Fail };

// The analytics service the game reports to. Main loop only.
class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;

  // May be called more than once; repeats are the service's to ignore.
  virtual void Initialize() = 0;
  virtual void NewDesignEvent(const std::string& eventId) = 0;
  virtual void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                   const std::string& progression02, int score) = 0;

  // The implementation in use: the local stand-in unless one was set; a process-state reset
  // returns to a fresh stand-in.
  static AnalyticsSdk& Current();
  static void SetCurrent(std::unique_ptr<AnalyticsSdk> implementation);
};
