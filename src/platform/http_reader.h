// Reads an address over HTTP(S) the way the update run needs it: fresh from
// the server, while the window stays alive. `read` and `read_to` give the
// body whatever the status; `fetch` also says whether the transfer was a
// whole, successful one, so that a cut or refused answer is never taken
// for the file.
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkRequest;
class QObject;

namespace orvex::platform {

// What a fetch brought: the bytes written to the sink and whether they are
// all the server meant to send.
struct Transfer {
    qint64 bytes = 0;
    int status = 0;              // HTTP status; 0 when no answer arrived
    bool complete = false;       // no network error, and Content-Length (when sent) met
    bool sink_failed = false;
    bool too_large = false;      // announced or sent more than the bound
    bool too_slow = false;       // stopped: below the rate floor, past the deadline, or cancelled
    bool ok() const { return complete && status >= 200 && status < 300 && !sink_failed && !too_large && !too_slow; }
};

class HttpReader {
public:
    static constexpr const char* user_agent = "E.WinInet 1.0";

    HttpReader();
    ~HttpReader();
    HttpReader(const HttpReader&) = delete;
    HttpReader& operator=(const HttpReader&) = delete;

    // A read gives up when no byte has arrived for this long (connecting
    // included); what arrived before is kept.
    void set_stall_timeout_ms(int ms) { stall_timeout_ms_ = ms; }
    // Every read stops at this moment, however fast its bytes come.
    void set_deadline(QDeadlineTimer deadline) { deadline_ = deadline; }
    // A read that, after its first grace_ms, averages fewer bytes a second
    // than this is stopped: a server trickling bytes cannot hold a run.
    void set_rate_floor(qint64 bytes_per_second, int grace_ms) {
        rate_floor_ = bytes_per_second;
        rate_grace_ms_ = grace_ms;
    }
    // Stops the read under way, and every later one, as too_slow.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    // The body of the address (backslashes read as slashes); empty when the
    // address cannot be opened, cut short when the connection drops.
    QByteArray read(const QString& address);

    // The same, streamed into sink so that a large download never sits in
    // memory. Returns the number of bytes written, or -1 when sink refused
    // a write.
    qint64 read_to(const QString& address, QIODevice& sink);

    // Streams the body into sink, giving up (too_large) as soon as more than
    // max_bytes are announced or arrive.
    Transfer fetch(const QString& address, QIODevice& sink, qint64 max_bytes);

    // The body of the address, read without waiting for it: `done` gets it
    // from the event loop once the answer is in (empty when the address
    // cannot be opened, cut at max_bytes). The reader must outlive the read;
    // `done` never runs once `context` is gone.
    void read_later(const QString& address, qint64 max_bytes, const QObject* context,
                    std::function<void(const QByteArray&)> done);

private:
    std::optional<QNetworkRequest> request_for(const QString& address) const;

    std::unique_ptr<QNetworkAccessManager> session_;
    int stall_timeout_ms_ = 30000;
    QDeadlineTimer deadline_{QDeadlineTimer::Forever};
    qint64 rate_floor_ = 0;
    int rate_grace_ms_ = 0;
    bool cancelled_ = false;
};

}  // namespace orvex::platform
