#pragma once
#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpResult.h"

// Runs GET transfers side by side on one background thread. Jobs and results cross threads only
// through the two queues here; nothing else is shared with the main loop. Without libcurl every
// job ends at once as a network error naming the reason.
class HttpWorker {
 public:
  struct Job {
    std::uint64_t id = 0;
    std::string url;
    bool decodeImage = false;
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds totalTimeout{0};
    size_t maxAnswerBytes = 0;
  };

  struct Transfer;  // one running GET; lives on the worker thread

  HttpWorker();
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void Submit(Job job);
  // Results finished since the last call, in the order they finished.
  std::vector<std::pair<std::uint64_t, HttpResult>> TakeCompleted();
  // Drops every queued, running and finished transfer.
  void CancelAll();

 private:
  void Run();

  std::string missingLibrary;  // why curl is null
  const CurlLibrary* curl;     // null when libcurl cannot be loaded: every job fails at once
  CURLM* multi = nullptr;  // used by the worker thread only, except to wake it
  std::mutex mutex;
  std::vector<Job> submitted;
  std::vector<std::pair<std::uint64_t, HttpResult>> completed;
  bool cancelRequested = false;
  bool stopping = false;
  std::thread thread;
};
