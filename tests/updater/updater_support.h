// What the updater tests share: files on disk, a loopback HTTP server
// serving a folder, fake main programs and waiting for things to happen.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QTcpServer>
#include <QThread>

#include <functional>
#include <gtest/gtest.h>

namespace orvex::test {

inline void write_file(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

inline QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray random_bytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) c = static_cast<char>(random.bounded(256));
    return bytes;
}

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

// A process name no other test (or program) uses, within the 15 bytes the
// kernel keeps of a name.
inline QString unique_program_name() {
    return QStringLiteral("Ovx%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// A main program that notes each start in started.txt beside itself.
inline QByteArray main_program_script(const char* version) {
    return QByteArray("#!/bin/sh\necho ") + version + " >> \"$(dirname \"$0\")/started.txt\"\n";
}

// A main program that keeps running until told to end.
inline QByteArray running_program_script() {
    return "#!/bin/sh\ntrap 'exit 0' TERM\nwhile :; do sleep 0.1; done\n";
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

// A port on 127.0.0.1 where nothing listens.
inline int closed_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace orvex::test
