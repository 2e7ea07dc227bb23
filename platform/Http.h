// HTTP transfers of the update check: one GET at a time, read as a stream. The program installs
// the Qt Network client (platform/gui/QtHttp); without one no transfer can start.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class HttpStream {
 public:
  virtual ~HttpStream() = default;
  // Fills up to `size` bytes: the number of bytes, 0 once the whole body has been read, -1 when
  // the transfer failed (a broken connection, a body shorter than announced, a time-out);
  // ErrorText() then says why. Fewer bytes than asked are not the end: a client may hand over
  // what has come so far (the Qt client waits for `size` bytes, but gives the bytes that came
  // before a failure first), so only 0 says the body is whole.
  virtual long Read(char* buffer, std::size_t size) = 0;
  virtual std::string ErrorText() const = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a GET that bypasses every cache. Null, with `error` set, when the request fails
  // before a body comes (no connection, an HTTP error status).
  virtual std::unique_ptr<HttpStream> Get(const std::string& address, std::string& error) = 0;
};

HttpClient* InstalledHttpClient();
void SetHttpClient(HttpClient* client);

}  // namespace platform
