// The HTTP client of the program: Qt Network, used synchronously. While a transfer waits, the
// user's input is held back (the window does not answer, as during any long command); timers go on.
#pragma once

#include <QNetworkAccessManager>

#include "platform/Http.h"

namespace platform {

class QtHttpClient final : public HttpClient {
 public:
  // A transfer that gets no data for this long fails.
  static constexpr int kStallMilliseconds = 30000;
  std::unique_ptr<HttpStream> Get(const std::string& address, std::string& error) override;

 private:
  QNetworkAccessManager m_manager;
};

}  // namespace platform
