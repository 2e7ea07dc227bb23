// A small HTTP/1.1 server for the tests, on 127.0.0.1 only (a port the system picks), started and
// stopped by the test. Each path answers with a body; a response can announce more bytes than it
// sends and then drop the connection (a broken transfer), and can send its body in small pieces
// with a pause after each (a slow line). One connection at a time, each closed after its answer.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class HttpTestServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    // The Content-Length announced; -1: the body's size.
    long long announcedLength = -1;
    // The body in pieces of this many bytes, each followed by the pause; 0: all at once.
    std::size_t pieceBytes = 0;
    int pauseMilliseconds = 0;
  };

  HttpTestServer();
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>".
  std::string Address() const;
  void Serve(const std::string& path, Response response);
  void Remove(const std::string& path);
  // The paths asked for, in order.
  std::vector<std::string> Requests();

 private:
  void Loop();
  void Answer(int client);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace testing_support
