// HTTP servers on 127.0.0.1 for tests: a plain one serving a folder, one
// that answers chosen paths wrongly on purpose, and a port where nothing
// listens. Nothing leaves the machine.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTcpServer>
#include <QTimer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <map>
#include <memory>

namespace orvex::test {

// Waits, keeping the event loop going, until done() or the time is up.
inline bool wait_until(const std::function<bool()>& done, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// python3's http.server on 127.0.0.1, on a port the system picks.
class LoopbackServer {
public:
    explicit LoopbackServer(const QString& root) {
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(QStringLiteral("python3"),
                      {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                       QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), root});
        const QRegularExpression port_text(QStringLiteral("port (\\d+)"));
        wait_until([&] {
            server_.waitForReadyRead(50);
            output_ += server_.readAll();
            const auto match = port_text.match(QString::fromUtf8(output_));
            if (match.hasMatch()) port_ = match.captured(1).toInt();
            return port_ != 0 || server_.state() == QProcess::NotRunning;
        });
    }
    ~LoopbackServer() {
        server_.kill();
        server_.waitForFinished(5000);
    }
    int port() const { return port_; }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path); }
    // The request lines it logged so far.
    QString requests() {
        output_ += server_.readAll();
        return QString::fromUtf8(output_);
    }

private:
    QProcess server_;
    QByteArray output_;
    int port_ = 0;
};

// Serves the files under root on 127.0.0.1 like a plain web server, except
// for the paths given a fault, which it answers wrongly on purpose.
class MisbehavingServer : public QTcpServer {
public:
    enum class Fault {
        cut,          // promises the whole file, sends half of it and hangs up
        stall,        // promises the whole file, sends half of it and goes silent
        html_200,     // an error page with status 200
        not_found,    // 404 with an error page
        huge_length,  // announces a terabyte, sends the file and hangs up
        trickle,      // promises the whole file and sends it one byte a second
    };
    explicit MisbehavingServer(QString root) : root_(std::move(root)) {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
    }
    void set_fault(const QString& path, Fault fault) { faults_[path] = fault; }
    void clear_faults() { faults_.clear(); }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }

private:
    void answer(QTcpSocket* socket) {
        QByteArray& request = requests_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QString path = QString::fromUtf8(request.split(' ').value(1));
        request.clear();
        QFile file(root_ + path);
        const QByteArray body = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const QByteArray error_page = "<!DOCTYPE HTML>\r\n<html><body>busy, try later</body></html>\r\n";
        const auto head = [&](const char* status, qint64 length) {
            socket->write(QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: " + QByteArray::number(length) +
                          "\r\nConnection: close\r\n\r\n");
        };
        const auto fault = faults_.find(path);
        if (fault == faults_.end()) {
            if (!file.isOpen()) {
                head("404 Not Found", error_page.size());
                socket->write(error_page);
            } else {
                head("200 OK", body.size());
                socket->write(body);
            }
            socket->disconnectFromHost();
            return;
        }
        switch (fault->second) {
            case Fault::cut:
            case Fault::stall:
                head("200 OK", body.size());
                socket->write(body.left(body.size() / 2));
                socket->flush();
                if (fault->second == Fault::cut) socket->disconnectFromHost();
                return;  // a stalled socket stays open until the server goes
            case Fault::html_200:
            case Fault::not_found:
                head(fault->second == Fault::html_200 ? "200 OK" : "404 Not Found", error_page.size());
                socket->write(error_page);
                break;
            case Fault::huge_length:
                head("200 OK", qint64(1) << 40);
                socket->write(body);
                break;
            case Fault::trickle: {
                head("200 OK", body.size());
                socket->flush();
                auto* timer = new QTimer(socket);
                auto sent = std::make_shared<qsizetype>(0);
                connect(timer, &QTimer::timeout, socket, [socket, body, sent] {
                    if (*sent < body.size()) socket->write(body.mid((*sent)++, 1));
                });
                timer->start(1000);
                return;  // open, and slow, until the client gives up or the server goes
            }
        }
        socket->disconnectFromHost();
    }

    QString root_;
    std::map<QString, Fault> faults_;
    std::map<QTcpSocket*, QByteArray> requests_;
};

// A port on 127.0.0.1 where nothing listens.
inline int closed_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace orvex::test
