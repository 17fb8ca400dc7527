// ARP binding: pin addresses to MAC addresses and make an interface answer
// only for bound entries. One line each, no line end.
#pragma once

#include <string>

namespace orvex::gen {

std::string arp_binding_line(const std::string& ip, const std::string& mac,
                             const std::string& interface);
// Every dynamic entry the router has learned becomes static.
std::string arp_batch_binding_line();
std::string arp_removal_line();
std::string arp_reply_only_line(const std::string& interface);
std::string arp_enabled_line(const std::string& interface);

}  // namespace orvex::gen
