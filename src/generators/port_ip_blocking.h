// Lines that drop traffic to a port or an address, and address-list entries
// for blocking many addresses through one list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generators/family.h"

namespace orvex::gen {

inline constexpr std::string_view default_block_list = "velmoralmList";

struct PortBlockFields {
    std::string port, protocol, comment;
};

// One line, no line end. 3.x and later match dst-port, which takes ranges and
// lists. The old families' rule sits in the output chain, which only sees the
// router's own traffic; the 6 and 7 families drop the LAN's traffic to the
// port in the forward chain, as the address rule does, and place the rule
// above the default rules (a second line).
std::string port_block_rule(const PortBlockFields& f, Family family);
// One line, no line end, the same for the old families; 6.X and 7.X add the
// line that places it.
std::string address_block_rule(const std::string& ip, const std::string& mask, const std::string& comment,
                               Family family);

struct ListEntryFields {
    std::string ip, mask, list, comment;
};

// The first entry of the blocked list. Lines joined with CR LF, none after the
// last. The old families' script only adds the entry, so nothing drops the
// list; the 6 and 7 families add the one rule that drops traffic to it.
std::string list_entry_script(const ListEntryFields& f, Family family);

// The addresses of a batch typed one per line (CR LF); a blank line in the
// middle is an empty address, a final line break adds none. Views into `text`.
std::vector<std::string_view> batch_addresses(std::string_view text);
// One entry per address, each line ending with CR LF.
std::string batch_list_lines(const std::vector<std::string_view>& addresses, const std::string& list, Family family);

}  // namespace orvex::gen
