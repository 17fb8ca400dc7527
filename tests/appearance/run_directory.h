// A throwaway run directory: the program's folder as the appearance code sees
// it, with or without a skin engine, skins and a settings file.
#pragma once

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "appearance/skin_engine.h"
#include "support/files.h"

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace orvex::test {

class RunDirectory {
public:
    enum class Engine { none, recording, real };

    explicit RunDirectory(Engine engine = Engine::recording) {
        QDir(dir_.path()).mkdir("skins");
        if (engine == Engine::none) return;
        const QString from = engine == Engine::real ? ORVEX_SKIN_ENGINE : ORVEX_RECORDING_ENGINE;
        QFile::copy(from, engine_path());
        if (engine == Engine::recording) {
            recorder_ = std::make_unique<QLibrary>(engine_path());
            recorder_->load();
            reset(0);
        }
    }

    QString path() const { return dir_.path(); }
    QString engine_path() const { return QDir(path()).filePath(appearance::skin_engine_file_name()); }
    QString skin(const QString& name) const { return QDir(path()).filePath("skins/" + name); }
    QString settings() const { return QDir(path()).filePath("settings.dll"); }

    void add_skin(const QString& name, const QByteArray& text = "[palette]\nWindow=#123456\n") const {
        write_file(skin(name), text);
    }
    void add_shipped_skin(const QString& name) const {
        QFile::copy(QString(ORVEX_SKINS_SOURCE) + "/" + name, skin(name));
    }
    void remove_skin(const QString& name) const { QFile::remove(skin(name)); }
    // The settings file as stored: GBK bytes, CR LF or not as given.
    void write_settings(const QByteArray& bytes) const { write_file(settings(), bytes); }
    QByteArray read_settings() const { return read_file(settings()); }

    // Calls the recording engine received since the last reset, in order.
    std::vector<std::string> calls() const {
        using Calls = const char* (*)();
        auto calls_of = reinterpret_cast<Calls>(recorder_->resolve("SkinRec_Calls"));
        std::vector<std::string> out;
        std::string all = calls_of();
        for (std::size_t start = 0, end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
            out.push_back(all.substr(start, end - start));
        return out;
    }
    // Forgets the calls so far; attaches answer with that result from now on.
    void reset(int attach_result) const {
        using Reset = void (*)(int);
        reinterpret_cast<Reset>(recorder_->resolve("SkinRec_Reset"))(attach_result);
    }

    // Text of the recorded attach call for a skin of this directory.
    std::string skin_arg(const QString& name) const { return skin(name).toStdString(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<QLibrary> recorder_;
};

}  // namespace orvex::test
