#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "generators/route_table.h"
#include "text/text.h"

using orvex::gen::Carrier;
using orvex::gen::Family;
using orvex::gen::carrier_networks;
using orvex::gen::gateway_fill;
using orvex::gen::route_table;
using orvex::gen::split_routes;

namespace {

// The shipped lists, read here from the source tree; the program has them built in.
std::vector<std::string> shipped_networks(const std::string& file) {
    const auto path = std::filesystem::path(ORVEX_SOURCE_DIR) / "data" / file;
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<std::string> networks;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) networks.push_back(line);
    return networks;
}

std::vector<std::string> lines_of(const std::string& script) {
    return orvex::text::split(script, "\r\n");
}

int prefix_length(std::string_view network) {
    return std::stoi(std::string(network.substr(network.find('/') + 1)));
}

std::size_t count(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

struct TableCase {
    Carrier carrier;
    std::string file;
    std::size_t routes;
    std::vector<std::string> first_networks;
    std::string last_network;
    int shortest_prefix, longest_prefix;
    // The table's wording, written out here rather than taken from the code.
    std::string first_line_after_network, second_line;
};

const std::vector<TableCase> tables = {
    {Carrier::netcom, "netcom_routes.txt", 134,
     {"59.80.0.0/14", "60.0.0.0/13", "60.8.0.0/15", "60.10.0.0/16", "60.12.0.0/16", "60.13.0.0/18",
      "60.13.128.0/17", "60.16.0.0/12"},
     "222.208.65.0/24", 12, 28, " gateway= check-gateway=ping",
     "distance=1 scope=255 target-scope=10 comment=\"\" disabled=no "},
    {Carrier::telecom, "telecom_routes.txt", 247,
     {"58.14.0.0/15", "58.24.0.0/15", "58.30.0.0/15", "58.32.0.0/13", "58.40.0.0/15", "58.42.0.0/16",
      "58.43.0.0/16", "58.44.0.0/14"},
     "202.100.0.0/15", 9, 27, " gateway= distance=1 ",
     "scope=255 check-gateway=ping target-scope=10 comment=\"\" disabled=no"},
};

// A route's first line ends with the continuation: " \\", or only "\\"
// after a trailing blank.
std::string continued(const std::string& line) { return line + (line.ends_with(' ') ? "\\" : " \\"); }

// The whole table as it must read, byte for byte, from the shipped list.
std::string expected_table(const TableCase& t, const std::string& gateway) {
    std::string first_line = continued(t.first_line_after_network);
    first_line.insert(std::string(" gateway=").size(), gateway);
    std::string out = "/ ip route ";
    for (const auto& network : shipped_networks(t.file))
        out += "\r\nadd dst-address=" + network + first_line + "\r\n" + t.second_line;
    if (out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

TEST(RouteTables, HoldTheShippedNetworksInOrder) {
    for (const auto& t : tables) {
        SCOPED_TRACE(t.file);
        const auto networks = carrier_networks(t.carrier);
        const auto shipped = shipped_networks(t.file);
        ASSERT_EQ(networks.size(), t.routes);
        EXPECT_TRUE(std::equal(networks.begin(), networks.end(), shipped.begin(), shipped.end()));
        EXPECT_TRUE(std::equal(t.first_networks.begin(), t.first_networks.end(), networks.begin()));
        EXPECT_EQ(networks.back(), t.last_network);
        const auto [shortest, longest] = std::minmax_element(
            networks.begin(), networks.end(),
            [](auto a, auto b) { return prefix_length(a) < prefix_length(b); });
        EXPECT_EQ(prefix_length(*shortest), t.shortest_prefix);
        EXPECT_EQ(prefix_length(*longest), t.longest_prefix);
    }
}

TEST(RouteTables, EachTableKeepsItsOwnWordingAndTrailingBlanks) {
    for (const auto& t : tables) {
        SCOPED_TRACE(t.file);
        const std::string table = route_table(t.carrier);
        EXPECT_EQ(table, expected_table(t, ""));

        const auto lines = lines_of(table);
        ASSERT_EQ(lines.size(), 1 + 2 * t.routes);  // 269 and 495
        EXPECT_EQ(lines[0], "/ ip route ");
        EXPECT_EQ(lines[1], continued("add dst-address=" + t.first_networks[0] + t.first_line_after_network));
        EXPECT_FALSE(table.ends_with("\r\n"));
        EXPECT_FALSE(table.ends_with(" "));
        EXPECT_EQ(count(table, "\n"), count(table, "\r\n"));  // no bare line feeds
        EXPECT_EQ(count(table, " gateway= "), t.routes);
    }
    // Netcom's second lines all end with a blank except the last route's;
    // Telecom's first lines all do, its second lines never.
    const auto netcom = lines_of(route_table(Carrier::netcom));
    EXPECT_EQ(netcom[netcom.size() - 3].back(), ' ');
    EXPECT_EQ(netcom.back(), "distance=1 scope=255 target-scope=10 comment=\"\" disabled=no");
    const auto telecom = lines_of(route_table(Carrier::telecom));
    EXPECT_EQ(telecom[telecom.size() - 2], "add dst-address=202.100.0.0/15 gateway= distance=1 \\");
    EXPECT_EQ(telecom.back(), "scope=255 check-gateway=ping target-scope=10 comment=\"\" disabled=no");
}

TEST(GatewayFill, FillsEveryRouteOfATableAndNothingElse) {
    for (const auto& t : tables) {
        SCOPED_TRACE(t.file);
        const std::string table = route_table(t.carrier);
        const std::string filled = gateway_fill(table, "10.9.8.7");
        EXPECT_EQ(filled, expected_table(t, "10.9.8.7"));
        EXPECT_EQ(count(filled, " gateway=10.9.8.7 "), t.routes);
        EXPECT_EQ(count(filled, "check-gateway=ping"), t.routes);
        EXPECT_EQ(gateway_fill(table, ""), table);
    }
}

TEST(GatewayFill, OnlyTheEmptyGatewayAfterADestination) {
    struct Case {
        std::string table, gateway, filled;
    };
    const std::vector<Case> cases = {
        {"add dst-address=1.0.0.0/8 gateway= check-gateway=ping", "10.0.0.1",
         "add dst-address=1.0.0.0/8 gateway=10.0.0.1 check-gateway=ping"},
        // at the very end of the text, and before a line break
        {"add dst-address=1.0.0.0/8 gateway=", "g", "add dst-address=1.0.0.0/8 gateway=g"},
        {"add dst-address=1.0.0.0/8 gateway=\r\nadd dst-address=2.0.0.0/8 gateway= x", "g",
         "add dst-address=1.0.0.0/8 gateway=g\r\nadd dst-address=2.0.0.0/8 gateway=g x"},
        // a gateway already given stays, and so does one that is not after a destination
        {"add dst-address=1.0.0.0/8 gateway=9.9.9.9 distance=1", "g",
         "add dst-address=1.0.0.0/8 gateway=9.9.9.9 distance=1"},
        {"/ ip route add gateway= distance=1", "g", "/ ip route add gateway= distance=1"},
        {"add dst-address=1.0.0.0/8 distance=1 gateway= ", "g",
         "add dst-address=1.0.0.0/8 distance=1 gateway= "},
        // an empty check-gateway is not a gateway
        {"add dst-address=1.0.0.0/8 check-gateway= gateway=", "g",
         "add dst-address=1.0.0.0/8 check-gateway= gateway="},
        // the inserted text is not searched again
        {"add dst-address=1.0.0.0/8 gateway= x", "a dst-address=2 gateway=",
         "add dst-address=1.0.0.0/8 gateway=a dst-address=2 gateway= x"},
        {"add dst-address=1.0.0.0/8 gateway= x", "", "add dst-address=1.0.0.0/8 gateway= x"},
    };
    for (const auto& c : cases) EXPECT_EQ(gateway_fill(c.table, c.gateway), c.filled) << c.table;
}

TEST(SplitRoutes, SecondaryTableOverItsGatewayThenDefaultRouteOverThePrimary) {
    const std::string default_route_end = "scope=255 target-scope=10 comment=\"\" disabled=no";
    {
        const std::string script = split_routes(Carrier::telecom, "202.96.134.134", "202.102.152.2", Family::v2_9);
        EXPECT_EQ(script, expected_table(tables[0], "202.102.152.2") +
                              "\r\nadd dst-address=0.0.0.0/0 gateway=202.96.134.134 check-gateway=ping distance=2 \\\r\n" +
                              default_route_end);
        const auto lines = lines_of(script);
        EXPECT_EQ(lines.size(), 271u);
        EXPECT_EQ(lines[1], "add dst-address=59.80.0.0/14 gateway=202.102.152.2 check-gateway=ping \\");
        EXPECT_EQ(split_routes(Carrier::telecom, "202.96.134.134", "202.102.152.2", Family::v3), script);
    }
    {
        const std::string script = split_routes(Carrier::netcom, "202.96.134.134", "202.102.152.2", Family::v3);
        EXPECT_EQ(script, expected_table(tables[1], "202.96.134.134") +
                              "\r\nadd dst-address=0.0.0.0/0 gateway=202.102.152.2 check-gateway=ping distance=2 \\\r\n" +
                              default_route_end);
        const auto lines = lines_of(script);
        EXPECT_EQ(lines.size(), 497u);
        EXPECT_EQ(lines[1], "add dst-address=58.14.0.0/15 gateway=202.96.134.134 distance=1 \\");
    }
    // Empty gateways: the table stays as built and the default route has none.
    const std::string empty = split_routes(Carrier::telecom, "", "", Family::v2_9);
    EXPECT_TRUE(empty.starts_with(route_table(Carrier::netcom) + "\r\n"));
    EXPECT_TRUE(empty.ends_with("gateway= check-gateway=ping distance=2 \\\r\n" + default_route_end));
}

// The old tables kept each route over two physical lines; the router reads
// them as one command only when the first line ends with the continuation.
TEST(RouteTables, OldRoutesContinueTheirFirstLine) {
    struct Case {
        Carrier primary;
        std::size_t line;
        std::string text;
    };
    const std::vector<Case> cases = {
        // a first line without a trailing blank gets " \\"
        {Carrier::telecom, 1, "add dst-address=59.80.0.0/14 gateway=10.0.0.2 check-gateway=ping \\"},
        {Carrier::telecom, 2, "distance=1 scope=255 target-scope=10 comment=\"\" disabled=no "},
        {Carrier::telecom, 269, "add dst-address=0.0.0.0/0 gateway=10.0.0.1 check-gateway=ping distance=2 \\"},
        // one that already ends in a blank gets only "\\"
        {Carrier::netcom, 1, "add dst-address=58.14.0.0/15 gateway=10.0.0.1 distance=1 \\"},
        {Carrier::netcom, 2, "scope=255 check-gateway=ping target-scope=10 comment=\"\" disabled=no"},
        {Carrier::netcom, 495, "add dst-address=0.0.0.0/0 gateway=10.0.0.2 check-gateway=ping distance=2 \\"},
    };
    for (const auto& c : cases) {
        for (const Family family : {Family::v2_9, Family::v3}) {
            const auto lines = lines_of(split_routes(c.primary, "10.0.0.1", "10.0.0.2", family));
            ASSERT_GT(lines.size(), c.line);
            EXPECT_EQ(lines[c.line], c.text);
        }
    }
    // Every route: first line continued, second line not; the menu line stays as it was.
    for (const Carrier primary : {Carrier::telecom, Carrier::netcom}) {
        const auto lines = lines_of(split_routes(primary, "10.0.0.1", "10.0.0.2", Family::v2_9));
        EXPECT_EQ(lines[0], "/ ip route ");
        for (std::size_t i = 1; i < lines.size(); ++i)
            ASSERT_EQ(lines[i].ends_with(" \\"), i % 2 == 1) << i << ": " << lines[i];
    }
}

TEST(SplitRoutes, AwkwardGatewayStaysOneValueInEveryFamily) {
    const std::vector<std::string> today{"1.24.0.0/13"};  // the 6 and 7 families' networks
    for (const Family family : {Family::v2_9, Family::v6, Family::v7}) {
        const auto lines = lines_of(split_routes(Carrier::telecom, "1.1.1.1;x", "gw 2", family, today));
        EXPECT_NE(lines[1].find(" gateway=\"gw 2\" "), std::string::npos) << lines[1];
        EXPECT_NE(lines[lines.size() - (family == Family::v2_9 ? 2 : 1)].find(" gateway=\"1.1.1.1;x\" "),
                  std::string::npos);
    }
}
