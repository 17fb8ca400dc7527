// The program folder as `cmake --install` lays it out from this build tree,
// used from another directory; the release archive and update site that
// scripts/package makes of it; the desktop entry script.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

#include "program_facts.h"
#include "shell/startup.h"
#include "text/text.h"
#include "updater/updater_support.h"

using namespace orvex;
using namespace orvex::test;
using shell::read_only_folder_text;
using shell::read_only_folder_title;

namespace {

struct Result {
    int code = -1;  // -1: still running when the time was up, -2: crashed
    QByteArray out, err;
};

Result run(const QString& program, const QStringList& arguments, const QString& directory,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int timeout_ms = 60000) {
    QProcess process;
    process.setWorkingDirectory(directory);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Result r;
    if (!process.waitForFinished(timeout_ms)) {
        process.kill();
        process.waitForFinished();
    } else {
        r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

// The carrier lists the program folder ships, as data/carriers/ holds them.
constexpr const char* carrier_files[] = {"LICENSE", "date.txt", "mobile-ipv4.txt", "telecom-ipv4.txt",
                                         "unicom-ipv4.txt"};

// What the folder must hold, relative and sorted.
QStringList expected_files() {
    QStringList names{"Orvex", "UPDATE", "orvex-cli", "libSkinH_EL.so", "orvex.svg", "install-desktop-entry.sh",
                      "Tools/README.txt", "qtbase_zh_CN.qm"};
    for (const QString& skin : QDir(ORVEX_SOURCE_DIR "/src/appearance/skins").entryList({"*.she"}, QDir::Files))
        names << "skins/" + skin;
    for (const char* carrier_file : carrier_files) names << QStringLiteral("carriers/") + carrier_file;
    names.sort();
    return names;
}

QStringList files_under(const QString& dir) {
    QStringList names;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) names << QDir(dir).relativeFilePath(it.next());
    names.sort();
    return names;
}

QByteArray md5_of(const QString& path) {
    return QCryptographicHash::hash(read_file(path), QCryptographicHash::Md5).toHex();
}

// How UPDATE's and Orvex's boxes read on stderr without anyone watching.
QByteArray printed_box(const std::string& title, std::string text) {
    for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, "\n");
    return QByteArray::fromStdString("[" + title + "] " + text);
}

constexpr QFile::Permissions read_and_enter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// Runs programs as a user who cannot write into a folder: the caller, with
// the folder's write bit taken away; or, for root, whom no permission
// stops, the user nobody.
class ReadOnlyFor {
public:
    explicit ReadOnlyFor(const QString& folder) : folder_(folder) {
        if (::geteuid() != 0) {
            usable_ = QFile::setPermissions(folder, read_and_enter);
            return;
        }
        setpriv_ = QStandardPaths::findExecutable("setpriv");
        const passwd* nobody = ::getpwnam("nobody");
        if (setpriv_.isEmpty() || !nobody) return;
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
        usable_ = true;
    }
    ~ReadOnlyFor() {
        if (::geteuid() != 0) QFile::setPermissions(folder_, read_and_enter | QFile::WriteOwner);
    }
    bool usable() const { return usable_; }
    // A directory of this user's own (home and runtime directory).
    QString own_directory(const QString& path) const {
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!setpriv_.isEmpty() && ::chown(QFile::encodeName(path).constData(), uid_, gid_) != 0) return {};
        return path;
    }
    Result run(const QString& program, const QStringList& arguments, const QString& directory,
               const QProcessEnvironment& env) const {
        if (setpriv_.isEmpty()) return ::run(program, arguments, directory, env);
        return ::run(setpriv_,
                     QStringList{QStringLiteral("--reuid=%1").arg(uid_), QStringLiteral("--regid=%1").arg(gid_),
                                 "--clear-groups", program} +
                         arguments,
                     directory, env);
    }

private:
    QString folder_, setpriv_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool usable_ = false;
};

// The lines of an update list as fields: name, digest, size, main flag.
std::vector<std::vector<std::string>> list_entries(const QString& path) {
    std::vector<std::vector<std::string>> entries;
    for (const std::string& line : text::split(text::gbk_to_utf8(read_file(path).toStdString()), "\r\n"))
        if (!line.empty()) entries.push_back(text::split(line, ","));
    return entries;
}

// The program an Exec= value of a desktop entry starts, unescaped the way a
// launcher does: string escapes, then %%, then one quoted argument.
QString exec_program(const QString& value) {
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == 's' ? QChar(' ') : next == 't' ? QChar('\t') : next;
        } else {
            unescaped += value[i];
        }
    }
    unescaped.replace("%%", "%");
    if (unescaped.size() < 2 || !unescaped.startsWith('"') || !unescaped.endsWith('"')) return {};
    QString program;
    for (qsizetype i = 1; i + 1 < unescaped.size(); ++i) {
        if (unescaped[i] == '\\' && QStringLiteral("\"`$\\").contains(unescaped[i + 1])) ++i;
        else if (QStringLiteral("\"`$\\").contains(unescaped[i])) return {};  // must have been escaped
        program += unescaped[i];
    }
    return program;
}

// All the server logged once the request for `last` shows: the log lines
// of a finished client trail a little behind.
QString requests_through(LoopbackServer& server, const QString& last) {
    wait_until([&] { return server.requests().contains(last); }, 5000);
    wait_until([] { return false; }, 200);
    return server.requests();
}

QString desktop_key(const QByteArray& entry, const QString& key) {
    for (const QString& line : QString::fromUtf8(entry).split('\n'))
        if (line.startsWith(key + "=")) return line.mid(key.size() + 1);
    return {};
}

}  // namespace

class InstalledFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // The read-only case runs programs as another user, who must get in.
        QFile::setPermissions(root.path(), read_and_enter | QFile::WriteOwner);
        QDir().mkpath(elsewhere);
        const Result r = run(CMAKE_COMMAND_PATH, {"--install", ORVEX_BUILD_DIR, "--prefix", folder}, root.path());
        ASSERT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
    }

    // A loopback update server holding the notice and this version.
    std::unique_ptr<LoopbackServer> serve_current_version() {
        write_file(root.filePath("www/ros/ver.txt"), program_facts::program_version);
        write_file(root.filePath("www/ros/rosgd.txt"), "notice");
        auto server = std::make_unique<LoopbackServer>(root.filePath("www"));
        EXPECT_NE(server->port(), 0);
        return server;
    }

    // The test site's secret key (made once by the site tool); UPDATE checks
    // lists against its .pub half.
    QString site_key() {
        const QString key = root.filePath("site.key");
        if (!QFileInfo::exists(key)) {
            EXPECT_EQ(::run(SITE_TOOL_PATH, {"--new-key", key}, root.path()).code, 0);
        }
        return key;
    }

    // Orvex and UPDATE offscreen, boxes on stderr, Orvex ending once shown.
    QProcessEnvironment program_env(const LoopbackServer& server, const QString& runtime) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORVEX_UPDATE_KEY", site_key() + ".pub");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ORVEX_NONINTERACTIVE", "1");
        env.insert("ORVEX_EXIT_WHEN_SHOWN", "1");
        env.insert("ORVEX_UPDATE_SERVER", server.url(""));
        env.insert("XDG_RUNTIME_DIR", runtime);
        return env;
    }

    QString private_directory(const QString& name) const {
        const QString path = root.filePath(name);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir root;
    const QString folder = root.filePath("程序 文件夹/orvex");
    const QString elsewhere = root.filePath("elsewhere");
};

TEST_F(InstalledFolder, HoldsEveryPartOfTheProgramAndNothingElse) {
    EXPECT_EQ(files_under(folder), expected_files());
    for (const char* program : {"Orvex", "UPDATE", "orvex-cli", "install-desktop-entry.sh"})
        EXPECT_TRUE(QFileInfo(folder + "/" + program).isExecutable()) << program;
    const QByteArray tools = read_file(folder + "/Tools/README.txt");
    EXPECT_TRUE(tools.contains("Winbox.exe") && tools.contains("hypertrm.exe") && tools.contains("wine"));
    EXPECT_TRUE(read_file(folder + "/orvex.svg").contains("<svg"));
}

TEST_F(InstalledFolder, CliRunsFromAnotherDirectory) {
    const Result r = run(folder + "/orvex-cli", {"run", "single_line_static", "--press", "按钮_安装_生成2x"}, elsewhere);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("/ip address add address=192.168.0.254/255.255.255.0 interface=ether2\r\n"));
    EXPECT_TRUE(r.out.endsWith("new-mss=1440"));
}

TEST_F(InstalledFolder, CarrierListsShipAsTheyAreAndAreTheOnesInUse) {
    for (const char* file : carrier_files)
        EXPECT_EQ(read_file(folder + "/carriers/" + file), read_file(QStringLiteral(ORVEX_SOURCE_DIR "/data/carriers/") + file))
            << file;
    const Result r = run(folder + "/orvex-cli", {"carriers"}, elsewhere);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(("lists in use: " + folder + "/carriers\n").toUtf8())) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("telecom (电信)\t2026-02-16\t4164 networks\t143547639 addresses\n"));
}

TEST_F(InstalledFolder, OrvexStartsOffscreenFromAnotherDirectory) {
    const auto server = serve_current_version();
    const QString runtime = private_directory("runtime");
    const QStringList before = files_under(folder);

    const Result r = run(folder + "/Orvex", {}, elsewhere, program_env(*server, runtime), 30000);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(wait_until([&] { return server->requests().contains("GET /ros/ver.txt"); }, 5000));
    EXPECT_FALSE(r.err.contains("[网络故障]")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("[有可用更新]"));
    EXPECT_FALSE(r.err.contains(read_only_folder_title));
    // Past the version gate to the single-instance marker, so the window opened.
    EXPECT_EQ(QDir(runtime).entryList({"orvex-*.lock"}, QDir::Files).size(), 1);
    // The page values are kept beside the program, never in the working directory.
    QStringList expected = before;
    expected.append("fields.ini");
    expected.append("window.ini");  // its size and place, for the next start
    expected.append(".orvex.lock");  // one running copy per folder
    expected.sort();
    QStringList after = files_under(folder);
    after.sort();
    EXPECT_EQ(after, expected);
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(InstalledFolder, AFolderTheUserCannotWriteIsSaidByOrvexAndUpdate) {
    const auto server = serve_current_version();
    // A site where UPDATE finds a file of the folder outdated.
    const QString main = unique_program_name();
    write_file(root.filePath("release/") + main, main_program_script("v2"), true);
    ASSERT_EQ(run(SITE_TOOL_PATH, {root.filePath("release"), root.filePath("www/ros"), "--main", main, "--key", site_key()},
                  root.path())
                  .code,
              0);
    write_file(folder + "/" + main, main_program_script("v1"), true);

    ReadOnlyFor user(folder);
    if (!user.usable()) GTEST_SKIP() << "no way to run a program that cannot write the folder";
    QProcessEnvironment env = program_env(*server, user.own_directory(root.filePath("runtime")));
    env.insert("HOME", user.own_directory(root.filePath("home")));

    const Result orvex = user.run(folder + "/Orvex", {}, elsewhere, env);
    EXPECT_EQ(orvex.code, 0) << orvex.err.toStdString();
    EXPECT_TRUE(orvex.err.contains(printed_box(read_only_folder_title, read_only_folder_text(folder.toStdString()))))
        << orvex.err.toStdString();

    const Result update = user.run(folder + "/UPDATE", {server->url("/ros/uplist.txt"), "1"}, elsewhere, env);
    EXPECT_EQ(update.code, 4);  // unattended: nothing could be done
    EXPECT_TRUE(update.err.contains(printed_box("无法更新!", "程序文件夹不可写入，无法更新文件：\r\n" + folder.toStdString())))
        << update.err.toStdString();
    EXPECT_EQ(read_file(folder + "/" + main), main_program_script("v1"));
    EXPECT_FALSE(requests_through(*server, "GET /ros/uplist.txt").contains(".rar"));  // nothing fetched
    EXPECT_FALSE(QFileInfo::exists(folder + "/更新日志.TXT"));
}

TEST_F(InstalledFolder, ReleaseArchiveHoldsTheFolderAndUpdateFindsItCompleteAgainstItsSite) {
    // What a copy in use gathers; a release never carries it.
    write_file(folder + "/log/log.TXT", "user1 secret\r\n");
    write_file(folder + "/settings.dll", "[skin]\r\n");
    write_file(folder + "/fields.ini", "[添加管理帐号]\r\nadmin_user=someone\r\n");
    write_file(folder + "/更新日志.TXT", "old log");
    const QString dist = root.filePath("dist");
    const Result packed = run("bash",
                              {ORVEX_SOURCE_DIR "/scripts/package", "--from", folder, "--dist", dist, "--site-tool",
                               SITE_TOOL_PATH, "--key", site_key()},
                              elsewhere);
    ASSERT_EQ(packed.code, 0) << packed.out.toStdString() << packed.err.toStdString();

    const QString name = QStringLiteral("orvex-" ORVEX_VERSION);
    const QString machine = QString::fromUtf8(run("uname", {"-m"}, elsewhere).out.trimmed());
    const QString archive = dist + "/" + name + "-linux-" + machine + ".tar.gz";
    ASSERT_TRUE(QFileInfo::exists(archive)) << QDir(dist).entryList().join(' ').toStdString();

    QStringList listed;
    for (const QByteArray& line : run("tar", {"-tzf", archive}, elsewhere).out.split('\n'))
        if (!line.isEmpty() && !line.endsWith('/')) listed << QString::fromUtf8(line);
    listed.sort();
    QStringList expected;
    for (const QString& file : expected_files()) expected << name + "/" + file;
    EXPECT_EQ(listed, expected);

    const QString unpacked = root.filePath("unpacked");
    QDir().mkpath(unpacked);
    ASSERT_EQ(run("tar", {"-xzf", archive, "-C", unpacked}, elsewhere).code, 0);
    const QString release = unpacked + "/" + name;
    for (const QString& file : expected_files()) {
        EXPECT_EQ(md5_of(release + "/" + file), md5_of(folder + "/" + file)) << file.toStdString();
        EXPECT_EQ(QFileInfo(release + "/" + file).isExecutable(), QFileInfo(folder + "/" + file).isExecutable());
    }

    // The site lists the same files, with Orvex as the main program.
    const QString site = dist + "/site/ros";
    EXPECT_EQ(read_file(site + "/ver.txt"), QByteArray(program_facts::program_version));
    EXPECT_TRUE(QFileInfo(site + "/rosgd.txt").isFile());
    QStringList site_names;
    for (const auto& fields : list_entries(site + "/uplist.txt")) {
        ASSERT_EQ(fields.size(), 4u);
        const QString file = QString::fromStdString(fields[0]);
        site_names << file;
        EXPECT_EQ(fields[3] == "1", file == "Orvex") << fields[0];
        // Checked here first, so that UPDATE below never has to close a running Orvex.
        ASSERT_EQ(QByteArray::fromStdString(fields[1]), md5_of(release + "/" + file)) << fields[0];
        EXPECT_TRUE(QFileInfo(site + "/" + file + ".rar").isFile()) << fields[0];
    }
    EXPECT_EQ(site_names, expected_files());

    // UPDATE of the unpacked release, against its site served on 127.0.0.1.
    LoopbackServer server(dist + "/site");
    ASSERT_NE(server.port(), 0);
    const Result update = run(release + "/UPDATE", {server.url("/ros/uplist.txt"), "1"}, elsewhere,
                              program_env(server, private_directory("runtime")));
    EXPECT_EQ(update.code, 0) << update.err.toStdString();
    std::string expected_log = "读取更新列表\r\n";
    for (const QString& file : expected_files()) expected_log += "正在检查 " + file.toStdString() + " 该文件完整!\r\n";
    expected_log += "更新完毕!\r\n";
    EXPECT_EQ(text::gbk_to_utf8(read_file(release + "/更新日志.TXT").toStdString()), expected_log);
    EXPECT_FALSE(requests_through(server, "GET /ros/uplist.txt").contains(".rar"));
}

TEST_F(InstalledFolder, DesktopEntryIsAddedForTheUserAndTakenOutAgain) {
    // A folder whose path needs every kind of quoting a desktop entry knows.
    const QString moved = root.filePath("100% \"$x\" `y` \\z 程序/orvex");
    QDir().mkpath(QFileInfo(moved).path());
    ASSERT_EQ(run("cp", {"-a", folder, moved}, elsewhere).code, 0);
    const QString home = root.filePath("home");

    for (const bool xdg : {true, false}) {
        SCOPED_TRACE(xdg ? "XDG_DATA_HOME" : "HOME");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        if (xdg) env.insert("XDG_DATA_HOME", root.filePath("data"));
        else env.remove("XDG_DATA_HOME");
        const QString data = xdg ? root.filePath("data") : home + "/.local/share";
        const QString entry_file = data + "/applications/orvex.desktop";
        const QString icon_file = data + "/icons/hicolor/scalable/apps/orvex.svg";

        const Result added = run("sh", {moved + "/install-desktop-entry.sh"}, elsewhere, env);
        ASSERT_EQ(added.code, 0) << added.err.toStdString();
        const QByteArray entry = read_file(entry_file);
        EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
        EXPECT_EQ(desktop_key(entry, "Type"), "Application");
        EXPECT_EQ(desktop_key(entry, "Name"), "Orvex");
        EXPECT_EQ(desktop_key(entry, "Icon"), "orvex");
        EXPECT_EQ(exec_program(desktop_key(entry, "Exec")), moved + "/Orvex") << entry.toStdString();
        EXPECT_EQ(read_file(icon_file), read_file(moved + "/orvex.svg"));

        const Result removed = run("sh", {moved + "/install-desktop-entry.sh", "--uninstall"}, elsewhere, env);
        EXPECT_EQ(removed.code, 0) << removed.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(entry_file));
        EXPECT_FALSE(QFileInfo::exists(icon_file));
    }
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}
