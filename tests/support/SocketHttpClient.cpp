#include "support/SocketHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace testing_support {

namespace {
// A stalled line is a failure after this long.
constexpr int kStallMilliseconds = 10000;

bool WaitReadable(int socket) {
  pollfd p{socket, POLLIN, 0};
  return ::poll(&p, 1, kStallMilliseconds) > 0;
}
}  // namespace

class SocketHttpStream final : public platform::HttpStream {
 public:
  SocketHttpStream(SocketHttpClient& client, std::string path, int socket, std::string early, long long length)
      : client_(client), path_(std::move(path)), socket_(socket), early_(std::move(early)), length_(length) {}
  ~SocketHttpStream() override { ::close(socket_); }

  long Read(char* buffer, std::size_t size) override {
    const long n = Receive(buffer, size);
    client_.Note(path_, n);
    return n;
  }
  std::string ErrorText() const override { return error_; }

 private:
  long Receive(char* buffer, std::size_t size) {
    if (size == 0) return 0;
    // The body's first bytes came with the headers.
    if (!early_.empty()) {
      const std::size_t n = std::min(size, early_.size());
      std::memcpy(buffer, early_.data(), n);
      early_.erase(0, n);
      received_ += static_cast<long long>(n);
      return static_cast<long>(n);
    }
    if (length_ >= 0 && received_ >= length_) return 0;
    if (!WaitReadable(socket_)) return Fail("Spojení se zastavilo.");
    const ssize_t n = ::recv(socket_, buffer, size, 0);
    if (n < 0) return Fail(std::strerror(errno));
    if (n == 0) return length_ >= 0 && received_ != length_ ? Fail("Spojení skončilo před koncem těla.") : 0;
    received_ += n;
    return static_cast<long>(n);
  }
  long Fail(const std::string& why) {
    error_ = why;
    return -1;
  }

  SocketHttpClient& client_;
  std::string path_;
  int socket_;
  std::string early_;
  long long length_;
  long long received_ = 0;
  std::string error_;
};

std::unique_ptr<platform::HttpStream> SocketHttpClient::Get(const std::string& address, std::string& error) {
  const std::string prefix = "http://127.0.0.1:";
  const std::size_t slash = address.find('/', prefix.size());
  if (address.rfind(prefix, 0) != 0 || slash == std::string::npos) {
    error = "Jen adresy http://127.0.0.1:<port>/...";
    return nullptr;
  }
  const std::string path = address.substr(slash);
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(static_cast<uint16_t>(std::atoi(address.substr(prefix.size(), slash - prefix.size()).c_str())));
  if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    error = std::strerror(errno);
    if (socket >= 0) ::close(socket);
    return nullptr;
  }
  const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  if (::send(socket, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
    error = std::strerror(errno);
    ::close(socket);
    return nullptr;
  }
  // The status line and the headers, up to the empty line.
  std::string head;
  std::size_t end = std::string::npos;
  char buffer[4096];
  while ((end = head.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = WaitReadable(socket) ? ::recv(socket, buffer, sizeof buffer, 0) : -1;
    if (n <= 0) {
      error = "Odpověď bez hlavičky.";
      ::close(socket);
      return nullptr;
    }
    head.append(buffer, static_cast<std::size_t>(n));
  }
  const int status = head.size() > 12 ? std::atoi(head.c_str() + 9) : 0;
  if (status != 200) {
    error = "HTTP " + std::to_string(status);
    ::close(socket);
    return nullptr;
  }
  long long length = -1;
  const std::size_t field = head.find("Content-Length: ");
  if (field != std::string::npos && field < end) length = std::atoll(head.c_str() + field + 16);
  return std::make_unique<SocketHttpStream>(*this, path, socket, head.substr(end + 4), length);
}

std::vector<long> SocketHttpClient::Reads(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return reads_[path];
}

void SocketHttpClient::Note(const std::string& path, long result) {
  std::lock_guard<std::mutex> lock(mutex_);
  reads_[path].push_back(result);
}

}  // namespace testing_support
