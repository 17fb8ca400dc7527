// The update-site builder: the list UPDATE reads and RAR archives that
// libarchive gives back byte for byte.
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include "crypto/signature.h"
#include "platform/archive_unpacker.h"
#include "platform/digest.h"
#include "text/text.h"
#include "updater/rar_writer.h"
#include "updater/site_builder.h"
#include "updater_support.h"

using namespace orvex;
using namespace orvex::test;

namespace {

// The format libarchive recognised and the names of the archive's entries.
std::pair<std::string, QStringList> inspect(const QString& path) {
    archive* in = archive_read_new();
    archive_read_support_format_all(in);
    archive_read_support_filter_all(in);
    QStringList names;
    std::string format;
    if (archive_read_open_filename(in, QFile::encodeName(path).constData(), 10240) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        while (archive_read_next_header(in, &entry) == ARCHIVE_OK) {
            names << QString::fromUtf8(archive_entry_pathname_utf8(entry));
            format = archive_format_name(in);
        }
    }
    archive_read_free(in);
    return {format, names};
}

}  // namespace

TEST(RarWriter, Crc32OfTheStandardCheckText) {
    EXPECT_EQ(updater::crc32(0, "123456789", 9), 0xCBF43926u);
    EXPECT_EQ(updater::crc32(updater::crc32(0, "12345", 5), "6789", 4), 0xCBF43926u);
}

TEST(SiteBuilder, ListsEveryFileAndPacksItAsARarArchiveReadBackByteForByte) {
    QTemporaryDir root;
    const QString release = root.filePath("release");
    const QByteArray program = main_program_script("v2");
    const QByteArray winbox = random_bytes(2 * 1024 * 1024 + 123, 7);  // past one copy block
    write_file(release + "/Orvex", program, true);
    write_file(release + "/Tools/Winbox.exe", winbox);
    write_file(release + "/说明.txt", "中文说明\r\n");
    write_file(release + "/empty.dat", "");
    write_file(release + "/更新日志.TXT", "a log left by an earlier run");

    const auto report = updater::build_site(release, root.filePath("www/ros"), "Orvex");
    ASSERT_TRUE(report.ok) << report.error.toStdString();
    EXPECT_EQ(report.names, QStringList({"Orvex", "Tools/Winbox.exe", "empty.dat", "说明.txt"}));

    const std::string expected_list =
        "Orvex," + platform::md5_hex(program).toStdString() + "," + std::to_string(program.size()) + ",1\r\n" +
        "Tools/Winbox.exe," + platform::md5_hex(winbox).toStdString() + ",2097275,0\r\n" +
        "empty.dat,d41d8cd98f00b204e9800998ecf8427e,0,0\r\n" +
        "说明.txt," + platform::md5_hex("中文说明\r\n").toStdString() + ",14,0\r\n";
    EXPECT_EQ(read_file(root.filePath("www/ros/uplist.txt")).toStdString(), text::utf8_to_gbk(expected_list));

    for (const QString& name : report.names) {
        const QString archive = root.filePath("www/ros/" + name + ".rar");
        EXPECT_TRUE(read_file(archive).startsWith(QByteArray("Rar!\x1a\x07\x00", 7))) << name.toStdString();
        const auto [format, entries] = inspect(archive);
        EXPECT_EQ(format.rfind("RAR", 0), 0u) << format;
        EXPECT_EQ(entries, QStringList{QFileInfo(name).fileName()}) << name.toStdString();

        QTemporaryDir out;
        platform::ArchiveUnpacker unpacker;
        ASSERT_TRUE(unpacker.extract(archive, out.path())) << unpacker.last_error().toStdString();
        EXPECT_EQ(read_file(out.filePath(QFileInfo(name).fileName())), read_file(release + "/" + name))
            << name.toStdString();
    }
    QTemporaryDir out;
    platform::ArchiveUnpacker().extract(root.filePath("www/ros/Orvex.rar"), out.path());
    EXPECT_TRUE(QFileInfo(out.filePath("Orvex")).isExecutable());
}

TEST(SiteBuilder, RefusesWhatUpdateCouldNotRead) {
    struct Case {
        const char* what;
        QString extra_file;
        QString main;
    };
    const Case cases[] = {
        {"main program missing", {}, "Missing"},
        {"comma in a name", "a,b.txt", "Orvex"},
        {"name outside GBK", "\xF0\x9F\x98\x80.txt", "Orvex"},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        write_file(root.filePath("release/Orvex"), "x", true);
        if (!c.extra_file.isEmpty()) write_file(root.filePath("release/") + c.extra_file, "y");
        const auto report = updater::build_site(root.filePath("release"), root.filePath("site"), c.main);
        EXPECT_FALSE(report.ok) << c.what;
        EXPECT_FALSE(report.error.isEmpty()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(root.filePath("site/uplist.txt"))) << c.what;
    }
}

TEST(SiteBuilder, ASiteInsideTheReleaseIsNotListed) {
    QTemporaryDir root;
    write_file(root.filePath("Orvex"), "x", true);
    ASSERT_TRUE(updater::build_site(root.path(), root.filePath("site"), "Orvex").ok);
    const auto again = updater::build_site(root.path(), root.filePath("site"), "Orvex");
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(again.names, QStringList{"Orvex"});
}

TEST(SiteBuilder, CommandLineToolBuildsASiteOrSaysHowToCallIt) {
    QTemporaryDir root;
    write_file(root.filePath("release/Orvex"), "x", true);
    QProcess tool;
    tool.start(SITE_TOOL_PATH, {root.filePath("release"), root.filePath("site"), "--main", "Orvex"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(read_file(root.filePath("site/uplist.txt")), "Orvex,9dd4e461268c8034f5c8564e155c67a6,1,1\r\n");
    EXPECT_TRUE(QFileInfo::exists(root.filePath("site/Orvex.rar")));

    tool.start(SITE_TOOL_PATH, {root.filePath("release"), root.filePath("site2"), "--main", "Missing"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(tool.readAllStandardError().contains("Missing"));

    tool.start(SITE_TOOL_PATH, {root.filePath("release")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 2);
    EXPECT_TRUE(tool.readAllStandardError().startsWith("usage: make-update-site"));
}

// The publisher's tool makes the key pair and signs the exact bytes of the
// list; a key is never replaced, and an unsigned build leaves no old
// signature behind.
TEST(SiteBuilder, NewKeyAndSignedListFromTheTool) {
    QTemporaryDir root;
    write_file(root.filePath("release/Orvex"), main_program_script("v2"), true);
    write_file(root.filePath("release/a.dat"), "data\r\n");
    const QString key = root.filePath("keys/site.key");
    QDir().mkpath(root.filePath("keys"));
    const auto tool = [](const QStringList& args) {
        QProcess p;
        p.start(SITE_TOOL_PATH, args);
        p.waitForFinished(30000);
        return p.exitCode();
    };

    ASSERT_EQ(tool({"--new-key", key}), 0);
    EXPECT_EQ(QFileInfo(key).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    const std::string public_key = read_file(key + ".pub").trimmed().toStdString();
    EXPECT_TRUE(crypto::is_public_key(public_key));
    EXPECT_EQ(public_key.size(), 44u);  // base64 of 32 bytes
    const QByteArray secret = read_file(key);
    EXPECT_NE(tool({"--new-key", key}), 0);
    EXPECT_EQ(read_file(key), secret);

    ASSERT_EQ(tool({root.filePath("release"), root.filePath("site"), "--main", "Orvex", "--key", key}), 0);
    const QByteArray list = read_file(root.filePath("site/uplist.txt"));
    const QByteArray signature = read_file(root.filePath("site/uplist.txt.sig"));
    EXPECT_TRUE(signature.endsWith("\n"));
    EXPECT_EQ(signature.count('\n'), 1);
    EXPECT_TRUE(crypto::verify(public_key, list.toStdString(), signature.toStdString()));
    EXPECT_FALSE(crypto::verify(public_key, list.toStdString() + " ", signature.toStdString()));

    // A list edited by hand is signed on its own.
    write_file(root.filePath("site/uplist.txt"), list + "extra.dat,00,1,0\r\n");
    ASSERT_EQ(tool({"--sign", root.filePath("site/uplist.txt"), "--key", key}), 0);
    EXPECT_TRUE(crypto::verify(public_key, read_file(root.filePath("site/uplist.txt")).toStdString(),
                               read_file(root.filePath("site/uplist.txt.sig")).toStdString()));

    ASSERT_EQ(tool({root.filePath("release"), root.filePath("site"), "--main", "Orvex"}), 0);
    EXPECT_FALSE(QFileInfo::exists(root.filePath("site/uplist.txt.sig")));
    EXPECT_NE(tool({root.filePath("release"), root.filePath("site"), "--main", "Orvex", "--key", key + ".pub"}), 0);
}
