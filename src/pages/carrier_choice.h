// The carriers a routing page's lines name, and the networks of each from the
// lists in use for the program folder (carriers::current). Pages 6, 8 and 10
// choose carriers by their captions; the scripts name each carrier's address
// list by its key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "carriers/carrier_lists.h"
#include "generators/carrier_routing.h"
#include "pages/page_model.h"
#include <cstddef>

namespace orvex::carrier_choice {

// "电信", "联通", "移动": the choices of a carrier box, in all_carriers order.
std::vector<std::string> captions();

// The carrier a caption names; nothing for an empty or unknown text.
std::optional<carriers::Carrier> named(std::string_view caption);

// The router's address-list name of the carrier: "telecom", "unicom", "mobile".
std::string list_name(carriers::Carrier carrier);

// The carrier's networks in the lists in use for the program folder. The
// span points into lists that live as long as the program.
gen::CarrierNetworks networks(const Environment& env, carriers::Carrier carrier);

// The networks of each carrier in `used`, once each, in all_carriers order.
std::vector<gen::CarrierNetworks> networks(const Environment& env, const std::vector<carriers::Carrier>& used);

// ---- a line list's carrier column (pages 6 and 8) ----------------------------

// The carrier column's entry: none, or one of the carriers.
std::vector<std::string> column_choices();

// The address list a row's carrier cell names; empty for none (an empty
// cell, a short row or a text that names no carrier).
std::string row_list(const std::vector<std::string>& row, std::size_t column);

// The carriers the rows of `list_name` name, each once.
std::vector<carriers::Carrier> named_in(const PageState& state, std::string_view list_name, std::size_t column);

// Said by a refresh button when no line names a carrier; the output box keeps its text.
inline constexpr const char* nothing_to_refresh = "没有线路指定运营商,没有需要更新的运营商地址库!";

// The refresh buttons of a line list (更新运营商地址库): the lists of the
// carriers its lines name, replaced, and nothing else.
Action refresh_lists(std::string list_name, std::size_t column);

}  // namespace orvex::carrier_choice
