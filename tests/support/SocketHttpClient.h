// An HTTP client for the tests that reads the socket as it is: each Read gives what one receive
// from the socket gives, so a body sent in pieces comes in reads shorter than asked, long before
// its end. Only "http://127.0.0.1:<port>/<path>" addresses (the test server's). Every Read's
// result is kept by path, for a test to see how the body came.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Http.h"

namespace testing_support {

class SocketHttpClient final : public platform::HttpClient {
 public:
  std::unique_ptr<platform::HttpStream> Get(const std::string& address, std::string& error) override;
  // The results of the reads of a path's bodies, in order (0 at the end, -1 on a failure).
  std::vector<long> Reads(const std::string& path);

 private:
  friend class SocketHttpStream;
  void Note(const std::string& path, long result);

  std::mutex mutex_;
  std::map<std::string, std::vector<long>> reads_;
};

}  // namespace testing_support
