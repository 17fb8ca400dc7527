// ARP binding: pin addresses to MAC addresses and make an interface answer
// only for bound entries. One line each, no line end. The 2.9.X and 3.X
// families share one text, and so do the 6.X and 7.X families.
#pragma once

#include <string>

#include "generators/family.h"

namespace orvex::gen {

std::string arp_binding_line(Family family, const std::string& ip, const std::string& mac,
                             const std::string& interface);
// Every dynamic entry the router has learned becomes static.
std::string arp_batch_binding_line(Family family);
// Removes the bindings.
std::string arp_removal_line(Family family);
std::string arp_reply_only_line(Family family, const std::string& interface);
std::string arp_enabled_line(Family family, const std::string& interface);

}  // namespace orvex::gen
