#include "support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <cstring>

namespace testing_support {

HttpTestServer::HttpTestServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) std::abort();
  const int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0)
    std::abort();
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Loop(); });
}

HttpTestServer::~HttpTestServer() {
  stop_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  thread_.join();
  ::close(listener_);
}

std::string HttpTestServer::Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

void HttpTestServer::Serve(const std::string& path, Response response) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(response);
}

void HttpTestServer::Remove(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_.erase(path);
}

std::vector<std::string> HttpTestServer::Requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void HttpTestServer::Loop() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Answer(client);
    ::close(client);
  }
}

namespace {
void SendAll(int socket, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(socket, data, size, MSG_NOSIGNAL);
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}
}  // namespace

void HttpTestServer::Answer(int client) {
  // The request line and headers, up to the empty line (bounded, with a time limit).
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t space = request.find(' ');
  const std::size_t end = request.find(' ', space + 1);
  const std::string path = space == std::string::npos ? "" : request.substr(space + 1, end - space - 1);
  Response response;
  bool found = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(path);
    const auto it = routes_.find(path);
    if (it != routes_.end()) {
      response = it->second;
      found = true;
    }
  }
  if (!found) response = {404, "Not Found", -1};
  const long long length = response.announcedLength >= 0 ? response.announcedLength
                                                          : static_cast<long long>(response.body.size());
  const std::string head = "HTTP/1.1 " + std::to_string(response.status) + (response.status == 200 ? " OK" : " Error") +
                           "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) +
                           "\r\nConnection: close\r\n\r\n";
  SendAll(client, head.data(), head.size());
  if (response.pieceBytes == 0) {
    SendAll(client, response.body.data(), response.body.size());
  } else {
    // Each piece leaves at once, on its own.
    const int yes = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    for (std::size_t at = 0; at < response.body.size() && !stop_; at += response.pieceBytes) {
      SendAll(client, response.body.data() + at, std::min(response.pieceBytes, response.body.size() - at));
      std::this_thread::sleep_for(std::chrono::milliseconds(response.pauseMilliseconds));
    }
  }
  ::shutdown(client, SHUT_WR);
  // Let the client read to the end before the socket goes.
  pollfd p{client, POLLIN, 0};
  ::poll(&p, 1, 1000);
}

}  // namespace testing_support
