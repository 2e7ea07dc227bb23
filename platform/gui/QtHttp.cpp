#include "platform/gui/QtHttp.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace platform {

namespace {

// Waits until the reply has more to give or has ended.
void WaitForReply(QNetworkReply* reply) {
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, &QEventLoop::quit);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (reply->isFinished()) return;
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

class QtHttpStream final : public HttpStream {
 public:
  explicit QtHttpStream(QNetworkReply* reply) : m_reply(reply) {}
  ~QtHttpStream() override {
    if (!m_reply) return;
    if (!m_reply->isFinished()) m_reply->abort();
    m_reply->deleteLater();
  }

  long Read(char* buffer, std::size_t size) override {
    if (!m_reply) return -1;
    std::size_t filled = 0;
    while (filled < size) {
      if (m_reply->bytesAvailable() > 0) {
        const qint64 n = m_reply->read(buffer + filled, static_cast<qint64>(size - filled));
        if (n < 0) break;
        filled += static_cast<std::size_t>(n);
        m_received += n;
        continue;
      }
      if (m_reply->isFinished()) break;
      WaitForReply(m_reply);
    }
    if (filled > 0) return static_cast<long>(filled);
    // The end: whole only when no error came and the announced length (if any) arrived.
    if (m_reply->error() != QNetworkReply::NoError) {
      m_error = m_reply->errorString().toStdString();
      return -1;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != m_received) {
      m_error = "Přenos skončil dříve, než přišla všechna data.";
      return -1;
    }
    return 0;
  }

  std::string ErrorText() const override { return m_error; }

 private:
  QPointer<QNetworkReply> m_reply;
  qint64 m_received = 0;
  std::string m_error;
};

}  // namespace

std::unique_ptr<HttpStream> QtHttpClient::Get(const std::string& address, std::string& error) {
  QNetworkRequest request(QUrl(QString::fromStdString(address)));
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setRawHeader("Cache-Control", "no-cache");
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(kStallMilliseconds);
  QNetworkReply* reply = m_manager.get(request);
  // Until the status line and headers are there (or the request failed).
  while (!reply->isFinished() && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
    WaitForReply(reply);
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if ((reply->isFinished() && reply->error() != QNetworkReply::NoError && reply->bytesAvailable() == 0) ||
      status >= 400) {
    error = status >= 400 ? QStringLiteral("HTTP %1 %2")
                                .arg(status)
                                .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                                .toStdString()
                          : reply->errorString().toStdString();
    if (!reply->isFinished()) reply->abort();
    reply->deleteLater();
    return nullptr;
  }
  return std::make_unique<QtHttpStream>(reply);
}

}  // namespace platform
