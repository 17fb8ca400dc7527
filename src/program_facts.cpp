#include "program_facts.h"

#include <cstdlib>

namespace orvex::program_facts {

std::string window_caption() {
    return std::string(window_caption_base) + " " + site_caption;
}

std::string update_server_base() {
    if (const char* env = std::getenv("ORVEX_UPDATE_SERVER"); env && *env) return env;
    return "http://update.orvex.example.org";
}

std::string update_list_url() { return update_server_base() + "/ros/uplist.txt"; }

}  // namespace orvex::program_facts
