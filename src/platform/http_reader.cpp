#include "platform/http_reader.h"

#include <QBuffer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

#include <limits>
#include <memory>

namespace orvex::platform {

namespace {

// The system's proxy settings, except for loopback addresses, which a proxy
// elsewhere could never reach.
class SystemProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QString host = query.peerHostName();
        if (host == QLatin1String("localhost") || QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

constexpr qint64 block_size = 64 * 1024;

}  // namespace

HttpReader::HttpReader() : session_(std::make_unique<QNetworkAccessManager>()) {
    session_->setProxyFactory(new SystemProxies);
}

HttpReader::~HttpReader() = default;

QByteArray HttpReader::read(const QString& address) {
    QByteArray body;
    QBuffer sink(&body);
    sink.open(QIODevice::WriteOnly);
    read_to(address, sink);
    return body;
}

qint64 HttpReader::read_to(const QString& address, QIODevice& sink) {
    const Transfer t = fetch(address, sink, std::numeric_limits<qint64>::max());
    return t.sink_failed ? -1 : t.bytes;
}

std::optional<QNetworkRequest> HttpReader::request_for(const QString& address) const {
    QString slashed = address;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QUrl url(slashed);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(user_agent));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(stall_timeout_ms_);
    return request;
}

Transfer HttpReader::fetch(const QString& address, QIODevice& sink, qint64 max_bytes) {
    Transfer t;
    const auto request = request_for(address);
    if (!request) return t;
    if (cancelled_ || deadline_.hasExpired()) {
        t.too_slow = true;
        return t;
    }

    std::unique_ptr<QNetworkReply> reply(session_->get(*request));
    // Bounded buffering: the socket is read only as fast as sink takes it.
    reply->setReadBufferSize(4 * block_size);

    QByteArray block(block_size, Qt::Uninitialized);
    auto stop = [&](bool& why) {
        why = true;
        reply->abort();
    };
    auto announced_too_much = [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > max_bytes && !t.too_large) stop(t.too_large);
    };
    auto drain = [&] {
        while (!t.sink_failed && !t.too_large && reply->bytesAvailable() > 0) {
            const qint64 n = reply->read(block.data(), block.size());
            if (n <= 0) break;
            if (t.bytes + n > max_bytes) return stop(t.too_large);
            if (sink.write(block.constData(), n) != n) return stop(t.sink_failed);
            t.bytes += n;
        }
    };

    // The deadline, the rate floor and a cancel are looked at a few times a
    // second, whatever the server sends or holds back.
    QElapsedTimer started;
    started.start();
    auto watch = [&] {
        if (t.too_slow || reply->isFinished()) return;
        const qint64 elapsed = started.elapsed();
        const bool slow = rate_floor_ > 0 && elapsed > rate_grace_ms_ && t.bytes * 1000 < rate_floor_ * elapsed;
        if (cancelled_ || deadline_.hasExpired() || slow) stop(t.too_slow);
    };
    QTimer watcher;
    watcher.setInterval(100);
    QObject::connect(&watcher, &QTimer::timeout, watch);
    watcher.start();

    // The nested loop also keeps the window painting while the data arrives.
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, announced_too_much);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, drain);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    drain();

    t.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A body the server compressed is counted after unpacking, so its
    // announced length says nothing about what arrived.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool length_met = !length.isValid() || !reply->rawHeader("Content-Encoding").isEmpty() ||
                            length.toLongLong() == t.bytes;
    t.complete = reply->error() == QNetworkReply::NoError && length_met;
    return t;
}

void HttpReader::read_later(const QString& address, qint64 max_bytes, const QObject* context,
                            std::function<void(const QByteArray&)> done) {
    const auto request = request_for(address);
    if (!request) {
        QTimer::singleShot(0, context, [done] { done({}); });
        return;
    }
    QNetworkReply* reply = session_->get(*request);
    reply->setReadBufferSize(4 * block_size);
    auto body = std::make_shared<QByteArray>();
    const auto take = [reply, body, max_bytes] {
        if (!reply->isOpen()) return;  // refused or cut: nothing (more) to read
        body->append(reply->read(max_bytes - body->size()));
        if (body->size() >= max_bytes && reply->bytesAvailable() > 0) reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, context, take);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, body, take, done] {
        take();
        reply->deleteLater();
        done(*body);
    });
    // A reply whose context went first is dropped with the reader.
}

}  // namespace orvex::platform
