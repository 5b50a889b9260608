#include "platform/net/HttpWorker.h"

#include <memory>
#include <unordered_map>

struct HttpWorker::Transfer {
  Job job;
  CURL* easy = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
};

namespace {
// Keeps the answer, refusing it once it grows past the cap (answers without a declared length,
// or compressed ones, are only caught here).
size_t Append(char* data, size_t size, size_t count, void* userData) {
  auto* transfer = static_cast<HttpWorker::Transfer*>(userData);
  const size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->job.maxAnswerBytes) {
    transfer->tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

CURL* MakeEasy(HttpWorker::Transfer& transfer) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  const HttpWorker::Job& job = transfer.job;
  curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(job.totalTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxAnswerBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Playtown");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  return easy;
}

HttpResult Finish(HttpWorker::Transfer& transfer, CURLcode code) {
  HttpResult result;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
  if (code != CURLE_OK) {
    result.networkError = true;
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
      result.error = "answer larger than " + std::to_string(transfer.job.maxAnswerBytes) + " bytes";
    else
      result.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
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

HttpWorker::HttpWorker() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi = curl_multi_init();
  thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  curl_multi_wakeup(multi);
  thread.join();
  curl_multi_cleanup(multi);
  curl_global_cleanup();
}

void HttpWorker::Submit(Job job) {
  {
    std::lock_guard lock(mutex);
    submitted.push_back(std::move(job));
  }
  curl_multi_wakeup(multi);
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
    cancelRequested = true;
  }
  curl_multi_wakeup(multi);
}

void HttpWorker::Run() {
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
  auto drop = [&](CURL* easy) {
    curl_multi_remove_handle(multi, easy);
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
      if (std::exchange(cancelRequested, false))
        while (!running.empty()) drop(running.begin()->first);
    }
    for (Job& job : starting) {
      auto transfer = std::make_unique<Transfer>();
      transfer->job = std::move(job);
      transfer->easy = MakeEasy(*transfer);
      if (!transfer->easy || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        HttpResult result;
        result.networkError = true;
        result.error = "transfer could not be started";
        finish(transfer->job.id, std::move(result));
        continue;
      }
      CURL* easy = transfer->easy;
      running.emplace(easy, std::move(transfer));
    }

    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer& transfer = *running.at(message->easy_handle);
      finish(transfer.job.id, Finish(transfer, message->data.result));
      drop(message->easy_handle);
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  while (!running.empty()) drop(running.begin()->first);
  RgbaImage::ReleaseThreadState();
}
