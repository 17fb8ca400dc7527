#include "generators/route_table.h"

#include <vector>

#include "text/text.h"

namespace orvex::gen {

namespace route_data {
// Defined in the source generated from data/*.txt at build time.
std::span<const std::string_view> netcom_networks();
std::span<const std::string_view> telecom_networks();
}  // namespace route_data

namespace {

// How a table words each route: the two lines around the network. The two
// tables came from different exports and keep their own wording.
struct RowWording {
    std::string_view first_after_network;
    std::string_view second;
};

constexpr RowWording netcom_rows{
    " gateway= check-gateway=ping",
    "distance=1 scope=255 target-scope=10 comment=\"\" disabled=no ",
};
constexpr RowWording telecom_rows{
    " gateway= distance=1 ",
    "scope=255 check-gateway=ping target-scope=10 comment=\"\" disabled=no",
};

Carrier other(Carrier c) { return c == Carrier::telecom ? Carrier::netcom : Carrier::telecom; }

// The line names routes carry in the current families' comments.
std::string_view carrier_word(Carrier c) { return c == Carrier::telecom ? "telecom" : "netcom"; }

// A route kept over two physical lines: the first ends with the line
// continuation, so the router reads one command.
std::string continued(std::string first_line) {
    if (!first_line.ends_with(' ')) first_line += ' ';
    return first_line + "\\";
}

// One route on one line, as the current families' export writes it under "/ip route".
std::string current_route(std::string_view destination, std::string_view gateway, int distance,
                          Carrier line) {
    return "add dst-address=" + std::string(destination) + " gateway=" + text::script_value(gateway) +
           " check-gateway=ping distance=" + std::to_string(distance) + " comment=" +
           std::string(carrier_word(line));
}

std::string current_split_routes(Carrier primary, std::string_view primary_gateway,
                                 std::string_view secondary_gateway, std::span<const std::string> networks) {
    const Carrier secondary = other(primary);
    std::vector<std::string> lines{"/ip route"};
    for (const std::string& network : networks)
        lines.push_back(current_route(text::script_value(network), secondary_gateway, 1, secondary));
    lines.push_back(current_route("0.0.0.0/0", primary_gateway, 2, primary));
    return text::join_crlf(lines);
}

}  // namespace

std::span<const std::string_view> carrier_networks(Carrier carrier) {
    return carrier == Carrier::telecom ? route_data::telecom_networks()
                                       : route_data::netcom_networks();
}

std::string route_table(Carrier carrier) {
    const RowWording& row = carrier == Carrier::telecom ? telecom_rows : netcom_rows;
    std::vector<std::string> lines{"/ ip route "};
    for (std::string_view network : carrier_networks(carrier)) {
        lines.push_back(continued("add dst-address=" + std::string(network) + std::string(row.first_after_network)));
        lines.emplace_back(row.second);
    }
    // The table's very last line carries no trailing blank.
    if (lines.back().ends_with(' ')) lines.back().pop_back();
    return text::join_crlf(lines);
}

std::string gateway_fill(std::string_view table, std::string_view gateway) {
    constexpr std::string_view destination = "dst-address=";
    constexpr std::string_view empty_gateway = " gateway=";
    std::string out(table);
    if (gateway.empty()) return out;
    std::size_t at = out.find(destination);
    while (at != std::string::npos) {
        const std::size_t network_end = out.find_first_of(" \r\n", at);
        if (network_end == std::string::npos) break;
        const std::size_t value = network_end + empty_gateway.size();
        const bool gateway_follows = out.compare(network_end, empty_gateway.size(), empty_gateway) == 0;
        if (gateway_follows && (value == out.size() || out.find_first_of(" \r\n", value) == value)) {
            out.insert(value, gateway);
            at = out.find(destination, value + gateway.size());
        } else {
            at = out.find(destination, network_end);
        }
    }
    return out;
}

std::string split_routes(Carrier primary, std::string_view telecom_gateway,
                         std::string_view netcom_gateway, Family family,
                         std::span<const std::string> current_networks) {
    const Carrier secondary = other(primary);
    const std::string_view secondary_gateway =
        secondary == Carrier::telecom ? telecom_gateway : netcom_gateway;
    const std::string_view primary_gateway =
        primary == Carrier::telecom ? telecom_gateway : netcom_gateway;
    if (routes_todays_carrier_networks(family))
        return current_split_routes(primary, primary_gateway, secondary_gateway, current_networks);
    return text::join_crlf({
        gateway_fill(route_table(secondary), text::script_value(secondary_gateway)),
        continued("add dst-address=0.0.0.0/0 gateway=" + text::script_value(primary_gateway) +
                  " check-gateway=ping distance=2"),
        "scope=255 target-scope=10 comment=\"\" disabled=no",
    });
}

}  // namespace orvex::gen
