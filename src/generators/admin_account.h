// A router login with one of three permission groups.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generators/family.h"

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

// One line, no line break. The 2.9.x and 3.x families share one form, the 6
// and 7 families another.
std::string admin_account_line(Family family, const AdminAccountFields& f);

}  // namespace orvex::gen
