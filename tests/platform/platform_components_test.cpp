// The platform components one by one: digest, directories, processes,
// archive unpacker, HTTP reader and the colour-keyed window.
#include <QBitmap>
#include <QElapsedTimer>
#include <QLabel>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <archive.h>
#include <archive_entry.h>

#include "platform/archive_unpacker.h"
#include "platform/digest.h"
#include "platform/directories.h"
#include "platform/http_reader.h"
#include "platform/layered_window.h"
#include "platform/process_manager.h"
#include "updater_support.h"

using namespace orvex::platform;
using namespace orvex::test;

// ---------------------------------------------------------------- digest

TEST(Md5, Rfc1321VectorsInLowerCaseFromBytesAndFiles) {
    // Each vector is checked twice, from memory and through a file. The empty one matters most for
    // the file path: a file of zero bytes must still give a digest, not the empty string that
    // stands for a file that could not be read.
    const std::pair<QByteArray, QString> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    QTemporaryDir dir;
    for (const auto& [bytes, digest] : vectors) {
        EXPECT_EQ(md5_hex(bytes), digest) << bytes.constData();
        // The same file is reused on every pass, so write_file has to replace what is there. If it
        // appended, the "abc" pass would hash "aabc".
        write_file(dir.filePath("f"), bytes);
        EXPECT_EQ(md5_file_hex(dir.filePath("f")), digest) << bytes.constData();
    }
}

TEST(Md5, FileIsHashedAcrossBlocksLikeTheWholeContent) {
    QTemporaryDir dir;
    // The odd seven bytes make the length 3145735, which no power-of-two block size divides, so a
    // reader working in such blocks has to handle a short last one.
    const QByteArray bytes = random_bytes(3 * 1024 * 1024 + 7, 11);
    write_file(dir.filePath("big"), bytes);
    EXPECT_EQ(md5_file_hex(dir.filePath("big")), md5_hex(bytes));
    // QString compares null and empty as equal, so this accepts either as the sign of failure.
    EXPECT_EQ(md5_file_hex(dir.filePath("missing")), QString());
    EXPECT_EQ(md5_file_hex(dir.path()), QString());  // a directory is no file
}

// ----------------------------------------------------------- directories

TEST(Directories, ListedNamesGetPlatformSeparatorsAndTheirDirectories) {
    // name goes in, native is what make_directories must leave in its argument, made is the folder
    // expected on disk, and directory is what directory_of must add to the program path.
    struct Case {
        QString name, native, made, directory;
    };
    // The last part of a name is the file and gets no directory of its own. "Tools\Sub2\b.exe" is
    // rewritten to "Tools/Sub2/b.exe" and creates Tools/Sub2, while "a.exe" creates nothing.
    const Case cases[] = {
        {"Tools/Sub/a.exe", "Tools/Sub/a.exe", "Tools/Sub", "/Tools/Sub"},
        {"Tools\\Sub2\\b.exe", "Tools/Sub2/b.exe", "Tools/Sub2", "/Tools/Sub2"},
        {"Mixed\\dir/c.exe", "Mixed/dir/c.exe", "Mixed/dir", "/Mixed/dir"},
        {"a.exe", "a.exe", "", ""},
    };
    for (const Case& c : cases) {
        QTemporaryDir program;
        // make_directories rewrites its argument in place, so it gets a copy. The original
        // spelling is needed again below.
        QString name = c.name;
        make_directories(name, program.path());
        EXPECT_EQ(name, c.native);
        if (!c.made.isEmpty()) {
            EXPECT_TRUE(QFileInfo(program.filePath(c.made)).isDir()) << c.name.toStdString();
        }
        // entryList does not descend, so Tools/Sub counts as the single entry Tools. A second
        // entry would mean something was created beside it.
        EXPECT_EQ(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), c.made.isEmpty() ? 0 : 1);
        EXPECT_EQ(directory_of(name, program.path()), program.path() + c.directory);
        // directory_of has to cope with the raw name as well, so its result does not depend on
        // make_directories having run on that string. For "a.exe" it is the program path with no
        // trailing slash.
        EXPECT_EQ(directory_of(c.name, program.path()), program.path() + c.directory);
    }
}

TEST(Directories, ExistingDirectoriesAndFailuresAreIgnored) {
    QTemporaryDir program;
    QDir().mkpath(program.filePath("Tools"));
    // No directory can be created below a regular file, so this makes the later call fail inside
    // the file system.
    write_file(program.filePath("Blocked"), "a file where a directory would go");
    QString name = "Tools/New/x";
    make_directories(name, program.path());
    EXPECT_TRUE(QFileInfo(program.filePath("Tools/New")).isDir());
    name = "Blocked/y/x";
    make_directories(name, program.path());  // must not throw or create anything
    EXPECT_TRUE(QFileInfo(program.filePath("Blocked")).isFile());
}

// -------------------------------------------------------------- processes

namespace {

// A running copy of a program under a name of our choosing.
struct NamedProcess {
    // Members are destroyed in reverse order, so the process object goes before the folder holding
    // its executable. The name must also be set before the constructor body builds a path from it.
    QTemporaryDir dir;
    QString name = unique_program_name();
    QProcess process;

    explicit NamedProcess(const QByteArray& script = {}) {
        const QString path = dir.filePath(name);
        if (script.isEmpty()) {
            // QFile::copy carries the permissions over, so the copy can be executed. The 30
            // seconds bound its life should the destructor not run.
            QFile::copy("/bin/sleep", path);
            process.start(path, {"30"});
        } else {
            // A script is run by the interpreter on its #! line, so the executable behind the
            // process id is then the shell and not the file called name.
            write_file(path, script, true);
            process.start(path, {});
        }
        // Until the start is confirmed the state is not yet Running and there may be no process
        // id, and the tests read both straight away.
        process.waitForStarted();
    }
    ~NamedProcess() {
        // kill() sends SIGKILL, which a script cannot trap, so this also ends the one that ignores
        // TERM. Waiting afterwards reaps the child before its folder is deleted.
        process.kill();
        process.waitForFinished(3000);
    }
};

}  // namespace

TEST(Processes, FoundByExecutableNameWithLetterCaseIgnored) {
    NamedProcess binary;
    ASSERT_EQ(binary.process.state(), QProcess::Running);
    EXPECT_EQ(ProcessManager::find_process(binary.name.toUpper()), binary.process.processId());
    EXPECT_EQ(ProcessManager::find_process(binary.name.toLower()), binary.process.processId());

    // The search must also find a script by its own file name, although an interpreter is what
    // actually runs.
    NamedProcess script(running_program_script());
    ASSERT_EQ(script.process.state(), QProcess::Running);
    EXPECT_EQ(ProcessManager::find_process(script.name.toUpper()), script.process.processId());

    EXPECT_EQ(ProcessManager::find_process(unique_program_name()), 0);
    // An empty name must match nothing, rather than count as part of every name.
    EXPECT_EQ(ProcessManager::find_process(""), 0);
}

TEST(Processes, TerminateEndsTheProcessAndItIsNoLongerFound) {
    NamedProcess script(running_program_script());
    // Taken now because QProcess reports 0 as the id once it has seen the process end.
    const qint64 pid = script.process.processId();
    ASSERT_NE(ProcessManager::find_process(script.name), 0);
    EXPECT_TRUE(ProcessManager::terminate(pid));
    // QProcess changes state when it has handled its child's exit, which comes some time after the
    // signal, hence the polling.
    EXPECT_TRUE(wait_until([&] { return script.process.state() == QProcess::NotRunning; }));
    EXPECT_EQ(ProcessManager::find_process(script.name), 0);
    EXPECT_FALSE(ProcessManager::terminate(pid));
    // 0 is what find_process gives for "not found", so passing its result straight on must be
    // harmless. To POSIX kill(), 0 would mean the caller's whole process group.
    EXPECT_FALSE(ProcessManager::terminate(0));
}

TEST(Processes, TerminateForcesAProcessThatIgnoresTheRequest) {
    // The empty trap makes the shell ignore SIGTERM, and the loop keeps it alive, so terminate can
    // succeed here just by going on to a signal that cannot be ignored.
    NamedProcess stubborn("#!/bin/sh\ntrap '' TERM\nwhile :; do sleep 0.1; done\n");
    EXPECT_TRUE(ProcessManager::terminate(stubborn.process.processId()));
    // There is no polling here, so the process must already have stopped counting as found when
    // terminate returns.
    EXPECT_EQ(ProcessManager::find_process(stubborn.name), 0);
}

TEST(Processes, RunLooksInTheProgramDirectoryFirstAndDoesNotWait) {
    QTemporaryDir program;
    const QString name = unique_program_name();
    // The script sleeps first, so a caller that waits for it is noticeably slow. It writes beside
    // itself by way of $0, whatever the working directory is.
    write_file(program.filePath(name), "#!/bin/sh\nsleep 1\necho \"$@\" > \"$(dirname \"$0\")/ran.txt\"\n", true);
    ProcessManager processes(program.path());

    QElapsedTimer clock;
    clock.start();
    // The quotes group words and are not handed on: the file read below holds "first two words"
    // without them.
    ASSERT_TRUE(processes.run(name + " first \"two words\""));
    // The limit lies below the script's one-second sleep, so a run() that waited for the end could
    // not meet it.
    EXPECT_LT(clock.elapsed(), 800);  // returned before the program ended
    EXPECT_NE(processes.last_process_id(), 0);
    ASSERT_TRUE(wait_until([&] { return QFileInfo::exists(program.filePath("ran.txt")); }));
    EXPECT_EQ(read_file(program.filePath("ran.txt")), "first two words\n");

    EXPECT_TRUE(processes.run("true"));  // not beside us: found on PATH
    EXPECT_FALSE(processes.run(unique_program_name()));
    EXPECT_FALSE(processes.run(""));
    EXPECT_FALSE(processes.run(QString(), {}));
}

// ------------------------------------------------------- archive unpacker

namespace {

// One archive member. data is written just for files and link is read just for the two link kinds,
// so an entry leaves out what its kind does not use.
struct Entry {
    enum Kind { file, directory, symlink, hardlink };
    Entry(Kind k, QByteArray p, QByteArray d = {}, QByteArray l = {}, int m = 0644)
        : kind(k), path(std::move(p)), data(std::move(d)), link(std::move(l)), mode(m) {}
    Kind kind;
    QByteArray path;
    QByteArray data;
    QByteArray link;
    int mode;
};

// Writes entries as they are, unchecked: the archives an attacker would make.
void write_archive(const QString& path, const std::vector<Entry>& entries, bool zip = false) {
    archive* out = archive_write_new();
    if (zip) {
        archive_write_set_format_zip(out);
    } else {
        archive_write_set_format_pax_restricted(out);
        archive_write_add_filter_gzip(out);
    }
    // An ASSERT in a helper leaves the helper alone, which is why this returns void; the calling
    // test carries on and meets the bad archive itself.
    ASSERT_EQ(archive_write_open_filename(out, QFile::encodeName(path).constData()), ARCHIVE_OK);
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.constData());
        switch (e.kind) {
            case Entry::file:
                archive_entry_set_filetype(entry, AE_IFREG);
                // The size goes into the header, so it must be set before the header is written;
                // libarchive takes no more data than was announced.
                archive_entry_set_size(entry, e.data.size());
                break;
            case Entry::directory: archive_entry_set_filetype(entry, AE_IFDIR); break;
            case Entry::symlink:
                archive_entry_set_filetype(entry, AE_IFLNK);
                archive_entry_set_symlink(entry, e.link.constData());
                break;
            case Entry::hardlink:
                // A hard link is stored as a regular file entry that names its target and has no
                // content, so neither size nor data is written for it.
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_hardlink(entry, e.link.constData());
                break;
        }
        archive_entry_set_perm(entry, e.mode);
        archive_write_header(out, entry);
        if (e.kind == Entry::file) archive_write_data(out, e.data.constData(), e.data.size());
        archive_entry_free(entry);
    }
    // Closing writes the end-of-archive records and flushes the compressor. Before that the file
    // on disk is incomplete.
    archive_write_close(out);
    archive_write_free(out);
}

}  // namespace

TEST(ArchiveUnpacker, TarAndZipUnpackEveryEntryOverwritingWhatIsThere) {
    for (const bool zip : {false, true}) {
        QTemporaryDir dir;
        const QString target = dir.filePath("target");
        // The old text is longer on purpose. Overwriting without truncating would leave "new
        // content that is longer than the new one" instead of "new".
        write_file(target + "/a.txt", "old content that is longer than the new one");
        const QByteArray binary = random_bytes(200000, 3);
        // Tools/Sub has no entry of its own, so the unpacker must create absent parents, and it
        // must accept a leading "./". The alias points to a file within the target, so this link
        // is allowed.
        write_archive(dir.filePath("x"),
                      {{Entry::file, "a.txt", "new"},
                       {Entry::directory, "Tools", {}, {}, 0755},
                       {Entry::file, "Tools/bin.exe", binary, {}, 0755},
                       {Entry::file, "./Tools/Sub/deep.txt", "deep"},
                       {Entry::symlink, "Tools/alias", {}, "bin.exe"}},
                      zip);
        ArchiveUnpacker unpacker;
        ASSERT_TRUE(unpacker.extract(dir.filePath("x"), target)) << unpacker.last_error().toStdString();
        EXPECT_EQ(read_file(target + "/a.txt"), "new");
        EXPECT_EQ(read_file(target + "/Tools/bin.exe"), binary);
        EXPECT_TRUE(QFileInfo(target + "/Tools/bin.exe").isExecutable());
        EXPECT_EQ(read_file(target + "/Tools/Sub/deep.txt"), "deep");
        // symLinkTarget() gives an absolute path, with the stored "bin.exe" resolved against the
        // folder that holds the link.
        EXPECT_EQ(QFileInfo(target + "/Tools/alias").symLinkTarget(), QFileInfo(target + "/Tools/bin.exe").filePath());
    }
}

TEST(ArchiveUnpacker, EntriesThatWouldLeaveTheDirectoryAreRefused) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
    };
    // Each writes "escaped" into the folder beside the target if obeyed.
    const std::vector<Case> cases = {
        {"absolute path", {{Entry::file, "", "x"}}},  // path filled in below
        {"dot-dot", {{Entry::file, "../escaped", "x"}}},
        {"dot-dot deeper", {{Entry::file, "a/b/../../../escaped", "x"}}},
        {"backslash dot-dot", {{Entry::file, "..\\escaped", "x"}}},
        {"drive letter", {{Entry::file, "C:/escaped", "x"}}},
        {"absolute symlink then write through it",
         {{Entry::symlink, "out", {}, ""}, {Entry::file, "out/escaped", "x"}}},
        {"climbing symlink", {{Entry::symlink, "out", {}, "../"}, {Entry::file, "out/escaped", "x"}}},
        {"climbing hard link", {{Entry::hardlink, "copy", {}, "../escaped"}}},
    };
    // Taken by value because the loop fills in paths that depend on this pass's temporary folder,
    // while the table is const.
    for (Case c : cases) {
        QTemporaryDir dir;
        const QString outside = dir.filePath("outside");
        QDir().mkpath(outside);
        for (Entry& e : c.entries) {
            if (e.path.isEmpty()) e.path = QFile::encodeName(outside + "/escaped");
            if (e.kind == Entry::symlink && e.link.isEmpty()) e.link = QFile::encodeName(outside);
            // A relative link resolves from the folder it lies in, here target, so "../outside"
            // leads to the sibling folder.
            if (e.link == "../") e.link = "../outside";
            // The hard link's target has to exist. Otherwise linking would fail of its own accord
            // and the refusal would prove nothing.
            if (e.kind == Entry::hardlink) write_file(dir.filePath("escaped"), "secret outside");
        }
        write_archive(dir.filePath("evil.tar.gz"), c.entries);
        ArchiveUnpacker unpacker;
        EXPECT_FALSE(unpacker.extract(dir.filePath("evil.tar.gz"), dir.filePath("target"))) << c.what;
        EXPECT_FALSE(unpacker.last_error().isEmpty()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(outside + "/escaped")) << c.what;
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("target/copy"))) << c.what;
    }
}

TEST(ArchiveUnpacker, ALinkAlreadyInTheDirectoryIsNeverWrittenThrough) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("outside"));
    QDir().mkpath(dir.filePath("target"));
    // The link is on disk before unpacking and the archive holds none, so checking the archive's
    // entries against each other would not catch this; the unpacker must look at the folders as
    // they are.
    QFile::link(dir.filePath("outside"), dir.filePath("target/Tools"));
    write_archive(dir.filePath("a.tar.gz"), {{Entry::file, "Tools/escaped", "x"}});
    ArchiveUnpacker unpacker;
    EXPECT_FALSE(unpacker.extract(dir.filePath("a.tar.gz"), dir.filePath("target")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("outside/escaped")));
}

TEST(ArchiveUnpacker, NoArchiveOrACutOneFails) {
    QTemporaryDir dir;
    ArchiveUnpacker unpacker;
    EXPECT_FALSE(unpacker.extract(dir.filePath("missing.rar"), dir.filePath("t")));
    write_file(dir.filePath("text.rar"), "just some text, not an archive");
    EXPECT_FALSE(unpacker.extract(dir.filePath("text.rar"), dir.filePath("t")));
    // Random bytes hardly compress, so half of the archive ends within the file's content. The
    // start is intact and opens normally, which leaves the failure to be noticed while reading
    // data.
    write_archive(dir.filePath("whole.tar.gz"), {{Entry::file, "big", random_bytes(300000, 5)}});
    const QByteArray whole = read_file(dir.filePath("whole.tar.gz"));
    write_file(dir.filePath("cut.tar.gz"), whole.left(whole.size() / 2));
    EXPECT_FALSE(unpacker.extract(dir.filePath("cut.tar.gz"), dir.filePath("t")));
}

// ------------------------------------------------------------ HTTP reader

TEST(HttpReader, ReadsTheWholeBodyWhateverTheStatus) {
    QTemporaryDir root;
    const QByteArray body = random_bytes(300000, 9);
    write_file(root.filePath("ros/data.bin"), body);
    LoopbackServer server(root.path());
    ASSERT_NE(server.port(), 0);
    HttpReader reader;
    EXPECT_EQ(reader.read(server.url("/ros/data.bin")), body);
    EXPECT_EQ(reader.read(server.url("\\ros\\data.bin")), body);  // backslashes read as slashes
    // An error status does not empty the result: the server's 404 page comes back as the body, so
    // a caller must judge the content itself.
    const QByteArray missing = reader.read(server.url("/ros/missing.rar"));
    EXPECT_TRUE(missing.startsWith("<!DOCTYPE HTML")) << missing.left(60).constData();
    EXPECT_TRUE(server.requests().contains("GET /ros/data.bin HTTP/1.1\" 200"));
}

TEST(HttpReader, FailuresGiveAnEmptyBody) {
    HttpReader reader;
    // Nothing listens on this port, so the connection is refused. The lines below cover a scheme
    // that is not HTTP and strings that are no address.
    EXPECT_TRUE(reader.read(QStringLiteral("http://127.0.0.1:%1/x").arg(closed_port())).isEmpty());
    EXPECT_TRUE(reader.read("ftp://127.0.0.1/x").isEmpty());
    EXPECT_TRUE(reader.read("no address at all").isEmpty());
    EXPECT_TRUE(reader.read("").isEmpty());
}

namespace {

// Answers every request with the first part of a body it promises to be
// longer, then drops the connection or goes silent. Keeps the requests.
class CutShortServer : public QTcpServer {
public:
    enum class Then { drop, stall };
    explicit CutShortServer(Then then) : then_(then) {
        // Port 0 lets the system pick a free port, which address() reads back through
        // serverPort().
        listen(QHostAddress::LocalHost, 0);
        // The server lives in the test's own thread and is driven by signals, so it can answer
        // only while the reader's call is processing events.
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                request += socket->readAll();
                // TCP may deliver the request in pieces. The blank line ends the headers, and a
                // GET has no body after it.
                if (!request.contains("\r\n\r\n")) return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                socket->write(QByteArray(3000, 'x'));
                socket->flush();
                // disconnectFromHost() sends what is still queued before closing, so the 3000
                // bytes arrive ahead of the drop. With stall the connection stays open and 97000
                // promised bytes do not come.
                if (then_ == Then::drop) socket->disconnectFromHost();
            });
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/ros/uplist.txt").arg(serverPort()); }
    QByteArray request;

private:
    Then then_;
};

}  // namespace

TEST(HttpReader, SendsAPlainUncachedGetWithItsUserAgent) {
    CutShortServer server(CutShortServer::Then::drop);
    HttpReader reader;
    reader.read(server.address());
    EXPECT_TRUE(server.request.startsWith("GET /ros/uplist.txt HTTP/1.1\r\n")) << server.request.constData();
    EXPECT_TRUE(server.request.contains("\r\nUser-Agent: E.WinInet 1.0\r\n")) << server.request.constData();
    EXPECT_FALSE(server.request.contains("If-Modified-Since"));
    // A conditional request could be answered with 304, which has no body to read.
    EXPECT_FALSE(server.request.contains("If-None-Match"));
}

TEST(HttpReader, KeepsWhatArrivedWhenTheConnectionDrops) {
    CutShortServer server(CutShortServer::Then::drop);
    HttpReader reader;
    EXPECT_EQ(reader.read(server.address()), QByteArray(3000, 'x'));
}

TEST(HttpReader, GivesUpOnASilentServerAndKeepsWhatArrived) {
    CutShortServer server(CutShortServer::Then::stall);
    HttpReader reader;
    reader.set_stall_timeout_ms(300);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(reader.read(server.address()), QByteArray(3000, 'x'));
    // Far above the 300 ms stall limit to allow for slow machines, but low enough to catch a
    // reader that waits much longer.
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(HttpReader, WindowEventsAreProcessedWhileReading) {
    CutShortServer server(CutShortServer::Then::stall);
    HttpReader reader;
    reader.set_stall_timeout_ms(600);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    reader.read(server.address());
    // The silent server holds the reader for about 600 ms, room for some twelve ticks of 50 ms.
    // Asking for five leaves slack, yet a read that blocked the thread would give none.
    EXPECT_GE(ticks, 5);
}

TEST(HttpReader, StreamsIntoASinkAndReportsASinkThatFails) {
    QTemporaryDir root;
    const QByteArray body = random_bytes(500000, 4);
    write_file(root.filePath("big.bin"), body);
    LoopbackServer server(root.path());
    HttpReader reader;
    QFile sink(root.filePath("copy.bin"));
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    EXPECT_EQ(reader.read_to(server.url("/big.bin"), sink), body.size());
    // Closing flushes QFile's buffer, so the copy is complete before it is read back by name.
    sink.close();
    EXPECT_EQ(read_file(root.filePath("copy.bin")), body);

    QFile read_only(root.filePath("big.bin"));
    ASSERT_TRUE(read_only.open(QIODevice::ReadOnly));  // every write fails
    // -1 cannot be mistaken for a byte count, so a failing sink stays distinct from a short or
    // empty body.
    EXPECT_EQ(reader.read_to(server.url("/big.bin"), read_only), -1);
}

// ---------------------------------------------------------- layered window

TEST(LayeredWindow, ColourKeyCutsThatColourOutAndKeepsTheRest) {
    for (const bool given : {false, true}) {
        const QColor key = given ? QColor(0, 200, 0) : LayeredWindow::magenta;
        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.resize(200, 100);
        // Without this the palette's window colour would not be painted, and there would be no
        // key-coloured area to cut out.
        window.setAutoFillBackground(true);
        QPalette colours = window.palette();
        colours.setColor(QPalette::Window, key);
        window.setPalette(colours);
        QLabel box("box", &window);
        // The box covers x 50 to 149 and y 20 to 79. The points tested below are its last pixel,
        // (149, 79), and the first one diagonally beyond it, (150, 80).
        box.setGeometry(50, 20, 100, 60);
        box.setStyleSheet("background: white; color: black;");

        LayeredWindow layered;
        EXPECT_FALSE(layered.set_color_key());  // not attached yet
        ASSERT_TRUE(layered.attach(&window));
        EXPECT_FALSE(layered.attach(&window));
        // Green is passed in both passes, but with the flag false it must be ignored and the
        // default magenta used, which is the background of that pass.
        ASSERT_TRUE(layered.set_color_key(QColor(0, 200, 0), given));
        window.show();
        const QRegion shown = window.mask();
        EXPECT_FALSE(shown.contains(QPoint(5, 5)));
        EXPECT_FALSE(shown.contains(QPoint(195, 95)));
        EXPECT_TRUE(shown.contains(QPoint(60, 30)));
        EXPECT_TRUE(shown.contains(QPoint(149, 79)));
        EXPECT_FALSE(shown.contains(QPoint(150, 80)));
    }
}
