/*
 * Gives the main loop a simple handle on an HTTP GET that runs in the background. Start files the
 * request's shared State in pending under a new id and passes the job to the worker, or puts a
 * failure in refused when the scheme is not http or https. PollCompleted must be called regularly:
 * it moves the answers into their States, and until then the accessors report a request that is
 * not done.
 */
#include "platform/net/WebRequest.h"

#include <unordered_map>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/net/HttpResult.h"
#include "platform/net/HttpWorker.h"
#include "platform/net/UrlScheme.h"

// Shared by the copies of a WebRequest and, until the answer arrives, by pending. The answer
// therefore has a place to go even if the caller has dropped its request.
struct WebRequest::State {
  std::string url;
  bool done = false;
  HttpResult result;
};

namespace {
// Everything here belongs to the main loop. The process reset stops the worker (its transfers
// end unanswered) and forgets every request.
ProcessValue<std::unique_ptr<HttpWorker>> worker;  // started with the first fetch
ProcessValue<std::unordered_map<std::uint64_t, std::shared_ptr<WebRequest::State>>> pending;
ProcessValue<std::vector<std::pair<std::uint64_t, HttpResult>>> refused;  // failed before reaching the worker
std::uint64_t lastId = 0;  // never reset: a request made before a reset never sees a later answer
ProcessValue<WebRequest::Limits> limits;

// Gives error() and text() something lasting to refer to before an answer exists, since they
// return references.
const HttpResult& Empty() {
  static const HttpResult empty;
  return empty;
}
}  // namespace

WebRequest WebRequest::Get(const std::string& url) { return Start(url, false); }

WebRequest WebRequest::GetImage(const std::string& url) { return Start(url, true); }

WebRequest WebRequest::Start(const std::string& url, bool decodeImage) {
  WebRequest request;
  request.state = std::make_shared<State>();
  request.state->url = url;
  const std::uint64_t id = ++lastId;
  // Filed before the scheme check, because PollCompleted finds refused requests through pending
  // too.
  pending.emplace(id, request.state);

  const std::string scheme = UrlScheme(url);
  if (scheme != "http" && scheme != "https") {
    HttpResult result;
    result.networkError = true;
    result.error = "unsupported URL scheme '" + scheme + "'";
    // Queued instead of marked done here, so a bad URL also completes in PollCompleted and callers
    // see one behaviour.
    refused.emplace_back(id, std::move(result));
    return request;
  }
  if (!worker) worker = std::make_unique<HttpWorker>();
  // The job carries its own copy of the limits, so SetLimits affects only requests started later.
  worker->Submit({id, url, decodeImage, limits.connectTimeout, limits.totalTimeout, limits.maxAnswerBytes});
  return request;
}

void WebRequest::PollCompleted() {
  std::vector<std::pair<std::uint64_t, HttpResult>> arrived;
  // The swap also empties refused, so each failure is delivered once.
  arrived.swap(refused);
  if (worker)
    for (auto& entry : worker->TakeCompleted()) arrived.push_back(std::move(entry));
  for (auto& [id, result] : arrived) {
    auto found = pending.find(id);
    if (found == pending.end()) continue;  // cancelled by a reset
    State& state = *found->second;
    if (!result.error.empty()) Debug::Log("GET " + state.url + " failed: " + result.error);
    state.result = std::move(result);
    state.done = true;
    // Comes last because `state` refers into this entry, and erasing it frees the State when no
    // request holds it any more.
    pending.erase(found);
  }
}

void WebRequest::SetLimits(const Limits& newLimits) { limits = newLimits; }

const WebRequest::Limits& WebRequest::CurrentLimits() { return limits; }

// A request without a State is never done, so the accessors that test isDone also work on an empty
// one.
bool WebRequest::isDone() const { return state && state->done; }

bool WebRequest::isNetworkError() const { return isDone() && state->result.networkError; }

bool WebRequest::isHttpError() const { return isDone() && state->result.httpError; }

bool WebRequest::isDecodeError() const { return isDone() && state->result.decodeError; }

long WebRequest::responseCode() const { return isDone() ? state->result.status : 0; }

const std::string& WebRequest::error() const { return (isDone() ? state->result : Empty()).error; }

const std::string& WebRequest::text() const { return (isDone() ? state->result : Empty()).body; }

// The pointer leads into the shared State, so it is valid only while some copy of the request
// exists. It is null until the answer arrives, and also when no image was asked for or decoding
// failed.
const RgbaImage* WebRequest::image() const {
  return isDone() && state->result.image ? &*state->result.image : nullptr;
}
