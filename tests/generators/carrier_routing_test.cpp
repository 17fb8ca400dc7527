// Carrier networks on the router as address lists, and the marks that send
// a carrier's connections over its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checker/check.h"
#include "checker/command_tree.h"
#include "generators/carrier_routing.h"
#include "generators/multi_line_static.h"
#include "text/text.h"

namespace {

using namespace orvex;

std::vector<std::string> lines_of(const std::string& script) { return text::split(script, "\r\n"); }

std::size_t index_of(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

std::string problems(const std::string& script) {
    std::string list;
    for (const checker::Problem& p : checker::check_script(script, checker::tree::all_releases()))
        list += "\n  " + checker::problem_line(p);
    return list;
}

const std::vector<std::string> telecom = {"1.0.1.0/24", "14.16.0.0/12", "223.255.252.0/23"};
const std::vector<std::string> unicom = {"1.24.0.0/13", "220.248.0.0/14"};

TEST(CarrierRouting, AListIsReplacedAsAWhole) {
    text::ScriptWriter out;
    gen::carrier_address_list(out, {.list = "telecom", .networks = telecom});
    EXPECT_EQ(out.text(),
              "/ip firewall address-list\r\n"
              "remove [find list=telecom]\r\n"
              "add list=telecom address=1.0.1.0/24\r\n"
              "add list=telecom address=14.16.0.0/12\r\n"
              "add list=telecom address=223.255.252.0/23\r\n");
}

// What a router set up months ago runs to take newer lists: each list
// emptied and filled again, and no other command.
TEST(CarrierRouting, RefreshScriptReplacesListsOnly) {
    const std::string script = gen::carrier_lists_script({{.list = "telecom", .networks = telecom},
                                                          {.list = "unicom", .networks = unicom}});
    ASSERT_TRUE(script.ends_with("\r\n"));
    const auto lines = lines_of(script);
    ASSERT_EQ(lines.size(), 2 + telecom.size() + 2 + unicom.size());
    for (const std::string& line : lines)
        EXPECT_TRUE(line == "/ip firewall address-list" || line.starts_with("remove [find list=") ||
                    line.starts_with("add list="))
            << line;
    EXPECT_LT(index_of(lines, "remove [find list=unicom]"), index_of(lines, "add list=unicom address=1.24.0.0/13"));
    EXPECT_LT(index_of(lines, "add list=telecom address=223.255.252.0/23"), index_of(lines, "remove [find list=unicom]"));
    EXPECT_EQ(problems(script), "");
}

// Four lines: two Telecom lines share Telecom's connections by the
// classifier, the Unicom line takes Unicom's alone, the fourth names none.
// The carrier marks stand after the marks of connections from outside and
// before the general share-out, which leaves connections already marked.
TEST(CarrierRouting, ACarriersLinesTakeItsConnectionsBeforeTheRestIsShared) {
    const gen::LanFields lan{"ether1", "192.168.0.254", "255.255.255.0", "202.96.128.86", "", "1440"};
    std::vector<gen::StaticLine> lines = {
        {"61.1.1.2", "30", "61.1.1.1", "ether2", "telecom"},
        {"61.2.2.2", "30", "61.2.2.1", "ether3", "unicom"},
        {"61.3.3.2", "30", "61.3.3.1", "ether4", "telecom"},
        {"61.4.4.2", "30", "61.4.4.1", "ether5", ""},
    };
    for (const gen::Family family : {gen::Family::v6, gen::Family::v7}) {
        SCOPED_TRACE(std::string(gen::family_label(family)));
        const std::string script = gen::static_balance_script(
            family, lan, lines, {{.list = "telecom", .networks = telecom}, {.list = "unicom", .networks = unicom}});
        const auto got = lines_of(script);
        const std::string mark = "/ip firewall mangle add chain=prerouting in-interface=ether1 ";
        const std::string telecom_1 = mark + "dst-address-list=telecom connection-state=new connection-mark=no-mark "
                                             "per-connection-classifier=both-addresses:2/0 action=mark-connection "
                                             "new-connection-mark=line1 passthrough=yes comment=line1";
        const std::string telecom_3 = mark + "dst-address-list=telecom connection-state=new connection-mark=no-mark "
                                             "per-connection-classifier=both-addresses:2/1 action=mark-connection "
                                             "new-connection-mark=line3 passthrough=yes comment=line3";
        const std::string unicom_2 = mark + "dst-address-list=unicom connection-state=new connection-mark=no-mark "
                                            "action=mark-connection new-connection-mark=line2 passthrough=yes "
                                            "comment=line2";
        const std::string first_share = mark + "connection-state=new connection-mark=no-mark dst-address-type=!local "
                                               "per-connection-classifier=both-addresses:4/0 action=mark-connection "
                                               "new-connection-mark=line1 passthrough=yes comment=line1";
        const std::string last_reply = "/ip firewall mangle add chain=prerouting in-interface=ether5 connection-state=new "
                                       "connection-mark=no-mark action=mark-connection new-connection-mark=line4 "
                                       "passthrough=yes comment=line4";
        for (const std::string& line : {telecom_1, telecom_3, unicom_2, first_share, last_reply})
            ASSERT_LT(index_of(got, line), got.size()) << line << "\n" << script;
        EXPECT_LT(index_of(got, last_reply), index_of(got, telecom_1));
        EXPECT_LT(index_of(got, telecom_3), index_of(got, unicom_2));
        EXPECT_LT(index_of(got, unicom_2), index_of(got, first_share));
        EXPECT_EQ(std::count_if(got.begin(), got.end(),
                                [](const std::string& l) { return l.find("dst-address-list=") != std::string::npos; }),
                  3);
        // The lists come last, after the source NAT of the last line.
        const std::size_t lists = index_of(got, "/ip firewall address-list");
        EXPECT_GT(lists, index_of(got, "/ip firewall nat add chain=srcnat out-interface=ether5 action=src-nat "
                                       "to-addresses=61.4.4.2 comment=line4"));
        EXPECT_EQ(got[lists + 1], "remove [find list=telecom]");
        EXPECT_EQ(got.back(), "add list=unicom address=220.248.0.0/14");
        if (family == gen::Family::v7) {
            EXPECT_EQ(problems(script), "");
        }
    }
}

}  // namespace
