// What a RouterOS script does to the router, in a few Chinese lines, read
// from the script itself: per menu how many items it adds, changes, moves,
// removes, disables and enables, and a warning for each command that resets,
// reboots, shuts down or removes. For the user who wants to know before
// pasting, without reading every line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvex::checker {

// Warning lines first ("警告: ..."), then one line per menu in the order the
// script first touches it ("防火墙过滤: 新增 2 条并置顶; 修改 1 条 (fasttrack)").
// Nothing when the script changes nothing (comments, prints, an empty box).
std::vector<std::string> change_summary(std::string_view script);

// The name the summary gives a menu path such as "/ip firewall filter": a
// Chinese name for the common menus, the path itself otherwise.
std::string menu_title(std::string_view path);

}  // namespace orvex::checker
