// The WireGuard page in the window: the QR code shown for the picked
// client, saved as a PNG that a scanner reads back as the client file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "shell/gui_desktop.h"
#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

using orvex::shell::MainWindow;

namespace {

const std::string wireguard_page = "wireguard";

// The real desktop, with the file choosers answered by the test.
class ChosenPaths : public orvex::shell::GuiDesktop {
public:
    std::string folder, png;
    std::optional<std::string> choose_folder(const std::string&) override { return folder; }
    std::optional<std::string> choose_save_path(const std::string&, const std::string&) override { return png; }
};

std::string decoded_qr(const std::string& png) {
    FILE* zbar = popen(("zbarimg --raw -q '" + png + "'").c_str(), "r");
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, zbar)) > 0;) text.append(buf, n);
    pclose(zbar);
    return text;
}

std::string file_text(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(missing)");
}

}  // namespace

TEST(WireGuardWindow, ShowsAndSavesAQrCodeThatDecodesToTheClientFile) {
    QTemporaryDir dir;
    ChosenPaths desktop;
    desktop.folder = dir.path().toStdString();
    desktop.png = dir.filePath("staff2.png").toStdString();
    orvex::test::RecordingDialogs dialogs;
    MainWindow window(&dialogs, &desktop);
    QWidget* page = window.page(wireguard_page);
    ASSERT_NE(page, nullptr);
    auto* picker = orvex::test::named_child<QComboBox>(*page, "qrClients");
    auto* picture = orvex::test::named_child<QLabel>(*page, "qrImage");
    ASSERT_TRUE(picker && picture);
    EXPECT_TRUE(picture->pixmap().isNull());

    orvex::test::named_child<QPushButton>(*page, "按钮_WireGuard_生成7x")->click();
    ASSERT_EQ(picker->count(), 3);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_NE(orvex::test::named_child<QPlainTextEdit>(*page, "编辑框_输出_WireGuard")->toPlainText().indexOf("/interface wireguard add"), -1);

    orvex::test::named_child<QPushButton>(*page, "按钮_WireGuard_保存客户端配置")->click();
    for (const char* name : {"staff1.conf", "staff2.conf", "staff3.conf"}) {
        const QFileInfo info(dir.filePath(name));
        ASSERT_TRUE(info.exists()) << name;
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0)
            << name;
    }

    picker->setCurrentIndex(1);
    orvex::test::named_child<QPushButton>(*page, "按钮_WireGuard_保存二维码")->click();
    ASSERT_TRUE(QFileInfo::exists(dir.filePath("staff2.png")));
    // It holds the client's keys: owner-only.
    EXPECT_EQ(QFile::permissions(dir.filePath("staff2.png")) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              0);
    if (std::system("command -v zbarimg >/dev/null 2>&1") != 0) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    // zbarimg ends what it read with a line break of its own.
    EXPECT_EQ(decoded_qr(desktop.png), file_text(dir.filePath("staff2.conf")) + "\n");
}

// The QR picture and a saved script hold private keys: owner-only, and a
// link at the chosen name is replaced, never written through.
TEST(WireGuardWindow, SecretFilesAreOwnerOnlyAndNeverWrittenThroughALink) {
    QTemporaryDir dir;
    const QString bait = dir.filePath("bait.txt");
    QFile b(bait);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("keep me\n");
    b.close();
    ASSERT_TRUE(QFile::link(bait, dir.filePath("staff1.png")));
    ASSERT_TRUE(QFile::link(bait, dir.filePath("router.rsc")));
    ChosenPaths desktop;
    desktop.png = dir.filePath("staff1.png").toStdString();
    orvex::test::RecordingDialogs dialogs;
    MainWindow window(&dialogs, &desktop);
    auto* page = window.page(wireguard_page);
    orvex::test::named_child<QPushButton>(*page, "按钮_WireGuard_生成7x")->click();
    orvex::test::named_child<QPushButton>(*page, "按钮_WireGuard_保存二维码")->click();
    page->set_file_chooser([&](const QString&) { return dir.filePath("router.rsc"); });
    page->save_script();

    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    for (const char* name : {"staff1.png", "router.rsc"}) {
        const QFileInfo info(dir.filePath(name));
        EXPECT_FALSE(info.isSymLink()) << name;
        EXPECT_TRUE(info.isFile()) << name;
        EXPECT_EQ(info.permissions() & others, QFile::Permissions()) << name;
    }
    EXPECT_NE(file_text(dir.filePath("router.rsc")).find("private-key="), std::string::npos);
    EXPECT_EQ(file_text(bait), "keep me\n");
}
