// A router login with one of three permission groups.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvex::gen {

struct AdminAccountFields {
    std::string admin_user, admin_password, admin_group, admin_address, admin_comment;
};

// The level combo's index to the RouterOS user group: 1 full, 2 write,
// 3 read; nothing for index 0 ("请选择等级") or no item selected.
std::optional<std::string> admin_group(int level_index);

// The message of the first failing check: the password as typed, then the level.
std::optional<std::string> admin_account_problem(std::string_view password_as_typed,
                                                 int level_index);

// One line, no line break.
std::string admin_account_line(const AdminAccountFields& f);

}  // namespace orvex::gen
