#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "platform/net/RgbaImage.h"

// A handle to one HTTP GET. The transfer runs in the background; its result reaches the handle
// only in `PollCompleted`, which the frame loop calls once per frame, so a handle changes only
// between frames. Copies share the same request. A routine waits for it with
// `WaitUntil([request] { return request.isDone(); })`.
class WebRequest {
 public:
  // Applied to requests started after they are set.
  struct Limits {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    size_t maxAnswerBytes = 8 * 1024 * 1024;  // a longer answer is a network error
  };

  // A request that was never started: never done, no result.
  WebRequest() = default;

  // Starts a GET of `url`; only http and https URLs are fetched, any other fails as a network
  // error. The answer is kept as text.
  static WebRequest Get(const std::string& url);
  // Like `Get`, and the answer is decoded (PNG or JPEG) into `image()` in the background.
  static WebRequest GetImage(const std::string& url);

  // Hands every result that has arrived to its handle; never waits. Called by the frame loop.
  static void PollCompleted();

  static void SetLimits(const Limits& limits);
  static const Limits& CurrentLimits();

  bool isDone() const;
  bool isNetworkError() const;  // no usable answer: bad URL, refused, timed out, too large
  bool isHttpError() const;     // the server answered with status 400 or above
  bool isDecodeError() const;   // an image was asked for and the answer is not a readable one
  long responseCode() const;    // 0 when no answer came
  const std::string& error() const;  // empty unless one of the three errors is set
  const std::string& text() const;   // the answer's body, also for HTTP errors
  const RgbaImage* image() const;    // the decoded picture of a successful GetImage, else null

 struct State;  // shared by the copies of one handle; opaque to callers

 private:
  static WebRequest Start(const std::string& url, bool decodeImage);
  std::shared_ptr<State> state;
};
