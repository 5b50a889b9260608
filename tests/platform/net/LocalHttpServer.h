#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for tests: answers GETs from a fixed table of paths, one
// thread per connection, and stops when destroyed.
class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string headers;  // extra header lines, each ending in "\r\n"
    bool chunked = false;  // sent without a declared length
    std::chrono::milliseconds delay{0};  // before anything is sent
  };

  explicit LocalHttpServer(std::map<std::string, Answer> routes);
  ~LocalHttpServer();

  std::string Url(const std::string& path) const;
  // Requests received so far, answered or not.
  int requestCount() const { return requests; }
  // A port on 127.0.0.1 that nothing listens on.
  static int UnusedPort();

 private:
  void Accept();
  void Serve(int connection);

  std::map<std::string, Answer> routes;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<int> requests{0};
  std::mutex mutex;
  std::condition_variable stopped;
  std::vector<std::thread> connections;
  std::thread acceptor;
};
