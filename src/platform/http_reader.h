// Reads an address over HTTP(S) the way the update run needs it: the whole
// body whatever the status, fresh from the server, while the window stays
// alive. Failures come back as an empty body, never as an error.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;
class QNetworkAccessManager;

namespace orvex::platform {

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

    // The body of the address (backslashes read as slashes); empty when the
    // address cannot be opened, cut short when the connection drops.
    QByteArray read(const QString& address);

    // The same, streamed into sink so that a large download never sits in
    // memory. Returns the number of bytes written, or -1 when sink refused
    // a write.
    qint64 read_to(const QString& address, QIODevice& sink);

private:
    std::unique_ptr<QNetworkAccessManager> session_;
    int stall_timeout_ms_ = 30000;
};

}  // namespace orvex::platform
