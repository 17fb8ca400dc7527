// Route tables of a dual-line router: the networks of one carrier sent over
// that carrier's line, everything else over the other line by default route.
// Used by the dual-line page and by both tunnel pages.
#pragma once

#include <span>
#include <vector>
#include <string>
#include <string_view>

#include "generators/family.h"

namespace orvex::gen {

enum class Carrier { telecom, netcom };

// The carrier's networks (address/prefix), in the shipped order.
std::span<const std::string_view> carrier_networks(Carrier carrier);

// The old families' table: "/ ip route " and two lines per network with an
// empty gateway, each carrier's table in its own row wording; the first line
// of each route ends with a blank and a backslash, so the router reads the
// two lines as one command. CR LF between lines, none after the last.
std::string route_table(Carrier carrier);

// Puts the gateway into every empty "gateway=" that directly follows a
// route's destination. Everything else, "check-gateway=ping" included, stays
// as written; an empty gateway leaves the table unchanged.
std::string gateway_fill(std::string_view table, std::string_view gateway);

// The secondary carrier's networks over the secondary gateway, then the
// default route over the primary gateway (distance 2, so the networks' routes
// win). The old families fill the secondary table; the 6 and 7 families write
// one line per route in the main table under "/ip route", each commented
// with the line it goes over, for the networks of `current_networks` (today's
// list of the secondary carrier). No CR LF at the end.
std::string split_routes(Carrier primary, std::string_view telecom_gateway,
                         std::string_view netcom_gateway, Family family,
                         std::span<const std::string> current_networks = {});

}  // namespace orvex::gen
