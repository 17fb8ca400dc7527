// Lines that drop traffic to a port or an address, and address-list entries
// for blocking many addresses through one list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvex::gen {

inline constexpr std::string_view default_block_list = "velmoralmList";

struct PortBlockFields {
    std::string port, protocol, comment;
};

// One line each, no line end. 3.x matches dst-port, which takes ranges and lists.
std::string port_block_rule_29x(const PortBlockFields& f);
std::string port_block_rule_3x(const PortBlockFields& f);
std::string address_block_rule(const std::string& ip, const std::string& mask,
                               const std::string& comment);
std::string list_entry_line(const std::string& ip, const std::string& mask,
                            const std::string& list, const std::string& comment);

// The addresses of a batch typed one per line (CR LF); a blank line in the
// middle is an empty address, a final line break adds none.
std::vector<std::string> batch_addresses(const std::string& text);
// One entry per address, each line ending with CR LF.
std::string batch_list_lines(const std::vector<std::string>& addresses, const std::string& list);

}  // namespace orvex::gen
