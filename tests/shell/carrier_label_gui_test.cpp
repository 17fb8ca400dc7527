// The routing pages name the date of the carrier lists in use, and say so
// when the program folder's copy was refused.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

#include "pages/registry.h"
#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/files.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

using namespace orvex;
using namespace orvex::test;

namespace {

constexpr const char* label_name = "标签_运营商地址库";

// One page, built for a program folder of the test's own.
struct PageInFolder {
    explicit PageInFolder(const std::string& id, const QString& folder)
        : env{dialogs, desktop, random, [] { return Date{}; }, folder.toStdString()},
          view(*pages::find_page(id), env) {}
    QLabel* label() const { return named_child<QLabel>(view, label_name); }

    RecordingDialogs dialogs;
    RecordingDesktop desktop;
    Random random;
    Environment env;
    shell::PageView view;
};

void write_lists(const QString& folder, const QByteArray& mobile) {
    write_file(folder + "/carriers/date.txt", "2026-03-02\n");
    write_file(folder + "/carriers/telecom-ipv4.txt", "1.12.14.0/23\n");
    write_file(folder + "/carriers/unicom-ipv4.txt", "1.1.8.0/24\n1.1.9.0/24\n");
    write_file(folder + "/carriers/mobile-ipv4.txt", mobile);
}

}  // namespace

TEST(CarrierLabel, EachRoutingPageOfTheWindowShowsTheDateOfTheListsInUse) {
    RecordingDialogs dialogs;
    shell::MainWindow window(&dialogs);
    for (const std::string id : {"multi_line_static_balance", "multi_line_pppoe_balance", "dual_line"}) {
        SCOPED_TRACE(id);
        // The test programs' folder carries no lists: the built-in ones are in use.
        const QLabel* label = named_child<QLabel>(*window.page(id), label_name);
        EXPECT_EQ(label->text(), "运营商地址库 2026-02-16");
        EXPECT_EQ(label->toolTip(), "程序内置的运营商地址库：\n电信 4164 个网络\n联通 3894 个网络\n移动 1154 个网络");
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(CarrierLabel, AFolderCopyShowsItsDateAndARefusedOneSaysWhy) {
    QTemporaryDir sound, damaged;
    write_lists(sound.path(), "1.2.4.0/24\n");
    write_lists(damaged.path(), "1.2.4.0/24\n172.16.8.0/24\n");

    const PageInFolder taken("dual_line", sound.path());
    EXPECT_EQ(taken.label()->text(), "运营商地址库 2026-03-02");
    EXPECT_EQ(taken.label()->toolTip(), "程序文件夹中的运营商地址库：\n电信 1 个网络\n联通 2 个网络\n移动 1 个网络");

    const PageInFolder refused("multi_line_static_balance", damaged.path());
    EXPECT_EQ(refused.label()->text(), "运营商地址库 2026-02-16");
    EXPECT_EQ(refused.label()->toolTip(),
              "程序文件夹中的运营商地址库未被采用，正在使用程序内置的 2026-02-16 版本：\n" + damaged.path() +
                  "/carriers/mobile-ipv4.txt 第 2 行是私有或保留地址段（172.16.0.0/12）：172.16.8.0/24");
    // Said on the label, never in a box.
    EXPECT_TRUE(refused.dialogs.shown.empty());
}
