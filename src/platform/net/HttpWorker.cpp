/*
 * Runs HTTP GETs on a background thread that drives one curl multi handle. Submit queues a job and
 * wakes the thread; Run turns each job into a Transfer, lets curl advance them all, and has Finish
 * turn each ended one into an HttpResult, which waits in the completed list until TakeCompleted.
 * The mutex guards the two queues and the stop and cancel flags, while the running transfers
 * belong to Run alone.
 */
#include "platform/net/HttpWorker.h"

#include <memory>
#include <unordered_map>

// Curl keeps raw pointers to this object and to its errorText, so it must stay at one address
// while its handle exists; Run therefore holds it through a unique_ptr.
struct HttpWorker::Transfer {
  const CurlLibrary* curl = nullptr;
  Job job;
  CURL* easy = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl->easy_cleanup(easy);
  }
};

namespace {
// Keeps the answer, refusing it once it grows past the cap (answers without a declared length,
// or compressed ones, are only caught here).
size_t Append(char* data, size_t size, size_t count, void* userData) {
  auto* transfer = static_cast<HttpWorker::Transfer*>(userData);
  const size_t bytes = size * count;
  // An answer that exactly fills the cap is kept: with a cap of 1000 and 900 bytes held, a chunk
  // of 100 is appended and one of 101 ends the transfer.
  if (transfer->body.size() + bytes > transfer->job.maxAnswerBytes) {
    // Curl reports the abort only as a write error; this flag lets Finish name the size as the
    // cause.
    transfer->tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

CURL* MakeEasy(HttpWorker::Transfer& transfer) {
  const CurlLibrary& curl = *transfer.curl;
  CURL* easy = curl.easy_init();
  if (!easy) return nullptr;
  const HttpWorker::Job& job = transfer.job;
  curl.easy_setopt(easy, CURLOPT_URL, job.url.c_str());
  // The limit is set for redirects as well, so a server cannot lead the transfer to another kind
  // of URL such as file.
  curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.connectTimeout.count()));
  curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.totalTimeout.count()));
  curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxAnswerBytes));
  curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl.easy_setopt(easy, CURLOPT_USERAGENT, "Playtown");
  // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
  // several threads.
  curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
  curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl.easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  return easy;
}

// A transfer that failed in curl yields no body, even if part of one arrived. A 404 that arrived
// whole keeps its body and sets httpError, and is not decoded even when an image was asked for. On
// success with an image, both the raw bytes and the picture are returned.
HttpResult Finish(HttpWorker::Transfer& transfer, CURLcode code) {
  HttpResult result;
  transfer.curl->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
  if (code != CURLE_OK) {
    result.networkError = true;
    // The cap can be hit in two ways: curl refuses a declared length up front, or Append stops an
    // answer that outgrows it. Both give the same message.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
      result.error = "answer larger than " + std::to_string(transfer.job.maxAnswerBytes) + " bytes";
    else
      result.error = transfer.errorText[0] ? transfer.errorText : transfer.curl->easy_strerror(code);
    return result;
  }
  result.body = std::move(transfer.body);
  if (result.status >= 400) {
    result.httpError = true;
    result.error = "HTTP " + std::to_string(result.status);
  } else if (transfer.job.decodeImage) {
    result.image = RgbaImage::Decode(result.body, result.error);
    result.decodeError = !result.image;
  }
  return result;
}
}  // namespace

// missingLibrary is declared before curl in the class, so it is already constructed when Get
// writes the reason into it. The thread starts last because Run uses multi at once.
HttpWorker::HttpWorker() : curl(CurlLibrary::Get(missingLibrary)) {
  if (!curl) return;
  curl->global_init(CURL_GLOBAL_DEFAULT);
  multi = curl->multi_init();
  thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
  if (!curl) return;
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  // Without the wake-up, join could wait for the poll in Run to time out. The multi handle is
  // freed only after the join, since Run uses it to its end.
  curl->multi_wakeup(multi);
  thread.join();
  curl->multi_cleanup(multi);
  curl->global_cleanup();
}

void HttpWorker::Submit(Job job) {
  std::lock_guard lock(mutex);
  // The failure goes through the completed list like any other answer, so the caller needs no
  // separate path for a missing library.
  if (!curl) {
    HttpResult result;
    result.networkError = true;
    result.error = missingLibrary;
    completed.emplace_back(job.id, std::move(result));
    return;
  }
  submitted.push_back(std::move(job));
  curl->multi_wakeup(multi);
}

std::vector<std::pair<std::uint64_t, HttpResult>> HttpWorker::TakeCompleted() {
  std::lock_guard lock(mutex);
  return std::exchange(completed, {});
}

void HttpWorker::CancelAll() {
  {
    std::lock_guard lock(mutex);
    submitted.clear();
    completed.clear();
    // The running transfers belong to the worker thread, so this only leaves a request that Run
    // carries out on its next pass.
    cancelRequested = true;
  }
  if (curl) curl->multi_wakeup(multi);
}

void HttpWorker::Run() {
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
  // The handle must leave the multi handle before the erase, which destroys the Transfer and with
  // it the easy handle.
  auto drop = [&](CURL* easy) {
    curl->multi_remove_handle(multi, easy);
    running.erase(easy);
  };
  auto finish = [&](std::uint64_t id, HttpResult result) {
    std::lock_guard lock(mutex);
    completed.emplace_back(id, std::move(result));
  };

  for (;;) {
    std::vector<Job> starting;
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      starting = std::exchange(submitted, {});
      // Cancelling comes before the new jobs are started, so a job submitted after CancelAll is
      // not dropped with the old ones.
      if (std::exchange(cancelRequested, false))
        while (!running.empty()) drop(running.begin()->first);
    }
    for (Job& job : starting) {
      auto transfer = std::make_unique<Transfer>();
      transfer->curl = curl;
      transfer->job = std::move(job);
      transfer->easy = MakeEasy(*transfer);
      if (!transfer->easy || curl->multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        HttpResult result;
        result.networkError = true;
        result.error = "transfer could not be started";
        // The id is read from the transfer because the job was moved into it. The transfer itself
        // is freed on leaving this pass of the loop, together with any handle it made.
        finish(transfer->job.id, std::move(result));
        continue;
      }
      CURL* easy = transfer->easy;
      running.emplace(easy, std::move(transfer));
    }

    int stillRunning = 0;
    curl->multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl->multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer& transfer = *running.at(message->easy_handle);
      // Finish needs the easy handle and the message, so it must run before drop. Images are
      // decoded here too, without holding the mutex, and the other transfers wait meanwhile.
      finish(transfer.job.id, Finish(transfer, message->data.result));
      drop(message->easy_handle);
    }
    // Sleeps until there is network activity, a wake-up from another method or one second has
    // passed. A wake-up sent before the poll begins still ends it, so a job queued in between is
    // not left waiting.
    curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  while (!running.empty()) drop(running.begin()->first);
  RgbaImage::ReleaseThreadState();
}
