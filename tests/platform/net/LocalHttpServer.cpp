/*
 * Serves canned answers over HTTP on a loopback port. One thread accepts connections and starts
 * another for each, which reads a request, looks its path up in the table, waits out the answer's
 * delay, sends it and closes. The stopping flag and the condition variable let the destructor end
 * the accept loop and cut delays short before it joins the threads.
 */
#include "platform/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace {
sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Binding to port 0 lets the system pick a free port, which getsockname then reads back into port.
// The caller owns the returned socket.
int BoundSocket(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw std::runtime_error("cannot bind a loopback socket");
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

void SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed connection
    // into an error return where a SIGPIPE would end the test process.
    const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client gave up, as it should for refused answers
    sent += static_cast<size_t>(n);
  }
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    default: return "Status";
  }
}
}  // namespace

LocalHttpServer::LocalHttpServer(std::map<std::string, Answer> table) : routes(std::move(table)) {
  listener = BoundSocket(port);
  // Listening starts before the constructor returns, so a client can connect at once, even if the
  // acceptor thread is not running yet.
  listen(listener, 16);
  acceptor = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    // Setting the flag under the mutex keeps a Serve thread from checking it, missing the
    // notification and then sleeping out its whole delay.
    std::lock_guard lock(mutex);
    stopping = true;
  }
  stopped.notify_all();
  // The acceptor goes first: once it has ended, no thread is added to connections while the loop
  // joins them.
  acceptor.join();
  for (std::thread& connection : connections) connection.join();
  close(listener);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

int LocalHttpServer::UnusedPort() {
  int port = 0;
  close(BoundSocket(port));
  return port;
}

void LocalHttpServer::Accept() {
  while (!stopping) {
    pollfd waiting{listener, POLLIN, 0};
    // Wakes every 20 ms to look at stopping. A plain blocking accept would leave the destructor
    // waiting for a client.
    if (poll(&waiting, 1, 20) <= 0) continue;
    const int connection = accept(listener, nullptr, nullptr);
    if (connection < 0) continue;
    std::lock_guard lock(mutex);
    connections.emplace_back([this, connection] { Serve(connection); });
  }
}

void LocalHttpServer::Serve(int connection) {
  // A client that sends nothing for two seconds ends the read loop, so its thread can still be
  // joined.
  timeval patience{2, 0};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::string request;
  char buffer[1024];
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  ++requests;
  // Takes the text between the first two spaces: "GET /a?x=1 HTTP/1.1" gives "/a?x=1", so a query
  // is part of the table key. With no space at all, npos + 1 wraps to 0 and the whole request
  // becomes the path.
  const size_t start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);
  auto found = routes.find(path);
  Answer answer;
  if (found != routes.end()) {
    answer = found->second;
  } else {
    answer.status = 404;
    answer.body = "no such page";
  }

  {
    std::unique_lock lock(mutex);
    // True means the server is stopping, and the connection closes without an answer.
    if (stopped.wait_for(lock, answer.delay, [this] { return stopping.load(); })) {
      close(connection);
      return;
    }
  }
  std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) +
                     "\r\nConnection: close\r\n" + answer.headers;
  if (!answer.chunked) {
    SendAll(connection, head + "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body);
  } else {
    SendAll(connection, head + "Transfer-Encoding: chunked\r\n\r\n");
    constexpr size_t kChunk = 256;
    // A body of 600 bytes goes out as pieces of 256, 256 and 88, with the sizes written in hex as
    // 100, 100 and 58.
    for (size_t at = 0; at < answer.body.size(); at += kChunk) {
      const std::string piece = answer.body.substr(at, kChunk);
      char size[16];
      std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
      SendAll(connection, size + piece + "\r\n");
    }
    // The chunk of size zero ends the body. An empty body consists of this alone.
    SendAll(connection, "0\r\n\r\n");
  }
  close(connection);
}
