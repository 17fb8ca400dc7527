// Newer carrier lists reach a program folder through UPDATE like any other
// file, and the program then reads them in place of its built-in copy.
#include <QTemporaryDir>

#include <memory>

#include "carriers/carrier_lists.h"
#include "crypto/signature.h"
#include "platform/http_reader.h"
#include "platform/process_manager.h"
#include "support/recording.h"
#include "updater/site_builder.h"
#include "updater/update_run.h"
#include "updater/update_window.h"
#include "updater_support.h"

using namespace orvex;
using namespace orvex::test;

namespace {

QByteArray lines(const std::vector<std::string>& networks) {
    QByteArray text;
    for (const std::string& n : networks) text += QByteArray::fromStdString(n) + "\n";
    return text;
}

}  // namespace

TEST(CarrierListsUpdate, ANewerListComesFromTheSiteAndIsReadInPlaceOfTheOldOne) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString release = root.filePath("release"), program = root.filePath("program");
    const QString main = unique_program_name();
    const carriers::CarrierSet& shipped = carriers::built_in();
    const QByteArray unicom = lines(shipped.of(carriers::Carrier::unicom).networks);
    const QByteArray mobile = lines(shipped.of(carriers::Carrier::mobile).networks);
    const QByteArray newer_telecom = "1.12.14.0/23\n36.0.0.0/10\n";

    // The release: the same program and two lists, a newer Telecom list and its date.
    write_file(release + "/" + main, main_program_script("v1"), true);
    write_file(release + "/carriers/date.txt", "2026-03-09\n");
    write_file(release + "/carriers/telecom-ipv4.txt", newer_telecom);
    write_file(release + "/carriers/unicom-ipv4.txt", unicom);
    write_file(release + "/carriers/mobile-ipv4.txt", mobile);
    const crypto::SigningKeys keys = crypto::new_signing_keys();
    const auto site = updater::build_site(release, root.filePath("www/ros"), main, keys.secret_key);
    ASSERT_TRUE(site.ok) << site.error.toStdString();

    // The program folder with the February copy.
    write_file(program + "/" + main, main_program_script("v1"), true);
    write_file(program + "/carriers/date.txt", "2026-02-16\n");
    write_file(program + "/carriers/telecom-ipv4.txt", lines(shipped.of(carriers::Carrier::telecom).networks));
    write_file(program + "/carriers/unicom-ipv4.txt", unicom);
    write_file(program + "/carriers/mobile-ipv4.txt", mobile);
    const carriers::CarrierSet before = carriers::read_program_folder(program.toStdString());
    ASSERT_FALSE(before.built_in);
    ASSERT_EQ(before.date, "2026-02-16");

    LoopbackServer server(root.filePath("www"));
    ASSERT_NE(server.port(), 0);
    platform::HttpReader http;
    platform::ProcessManager processes(program);
    RecordingDialogs dialogs;
    updater::UpdateWindow window;
    updater::UpdateRun update({program, http, processes, dialogs, window, keys.public_key});
    update.run(server.url("/ros/uplist.txt"), true);

    const auto complete = [](const QString& name) { return "正在检查 " + name + " 该文件完整!\r\n"; };
    const auto needs_update = [](const QString& name) {
        return "正在检查 " + name + " <<该文件需要更新!\r\n正在下载 " + name + ".rar\r\n";
    };
    // Every file is fetched and checked before any is installed.
    EXPECT_EQ(window.log_text(), "读取更新列表\r\n" + complete(main) + needs_update("carriers/date.txt") +
                                     complete("carriers/mobile-ipv4.txt") + needs_update("carriers/telecom-ipv4.txt") +
                                     complete("carriers/unicom-ipv4.txt") + "更新文件 carriers/date.txt 成功!\r\n" +
                                     "更新文件 carriers/telecom-ipv4.txt 成功!\r\n更新完毕!\r\n");
    EXPECT_TRUE(server.requests().contains("GET /ros/carriers/telecom-ipv4.txt.rar"));
    EXPECT_EQ(read_file(program + "/carriers/telecom-ipv4.txt"), newer_telecom);

    const carriers::CarrierSet after = carriers::read_program_folder(program.toStdString());
    EXPECT_FALSE(after.built_in);
    EXPECT_TRUE(after.problems.empty());
    EXPECT_EQ(after.date, "2026-03-09");
    EXPECT_EQ(after.of(carriers::Carrier::telecom).networks, (std::vector<std::string>{"1.12.14.0/23", "36.0.0.0/10"}));
    EXPECT_EQ(after.of(carriers::Carrier::telecom).addresses, 512u + (1u << 22));
    EXPECT_EQ(after.of(carriers::Carrier::mobile).networks, shipped.of(carriers::Carrier::mobile).networks);
}
