// The program's fixed facts that are ours to choose (version, captions,
// addresses), kept in one place. Not the appearance settings file.
#pragma once

#include <string>

namespace orvex::program_facts {

inline constexpr const char* program_version = "1.1.0.3";
inline constexpr const char* window_caption_base =
    "Orvex(RouterOS 2.9.X/3.X系列通用脚本) V2.2 综合修正版";
inline constexpr const char* site_caption = "orvex.example.org";
inline constexpr const char* site_url = "http://orvex.example.org/";
inline constexpr const char* chat_link = "im://chat?contact=orvex-author";
inline constexpr const char* author_email = "author@orvex.example.org";
inline constexpr const char* about_credit = "Orvex team";
inline constexpr const char* maker_title = "Velmora Studio";
inline constexpr const char* service_contact = "联系方式: service@orvex.example.org";
inline constexpr const char* start_page_url = "about:blank";
inline constexpr const char* ddns_signup_url = "http://ddns.example.org/signup.asp?";
// Default host name of the DDNS page: an account name at the provider above.
inline constexpr const char* ddns_example_host = "username.ddns.example.org";
// Default HTTP update address of that provider for the 6.X/7.X scripts.
inline constexpr const char* ddns_update_address = "https://ddns.example.org/nic/update";
inline constexpr const char* date_box_address = "http://orvex.example.org/";

// Caption of the main window; also names the single-instance marker.
std::string window_caption();

// Scheme and host of the update server, no trailing slash. The environment
// variable ORVEX_UPDATE_SERVER overrides the built-in value.
std::string update_server_base();
std::string update_list_url();

}  // namespace orvex::program_facts
