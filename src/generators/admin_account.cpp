#include "generators/admin_account.h"

#include "text/text.h"

namespace orvex::gen {

std::optional<std::string> admin_group(int level_index) {
    switch (level_index) {
        case 1: return "full";
        case 2: return "write";
        case 3: return "read";
        default: return std::nullopt;
    }
}

std::optional<std::string> admin_account_problem(std::string_view password_as_typed,
                                                 int level_index) {
    if (password_as_typed.empty()) return "密码不能为空!";
    if (level_index == 0) return "请选择用户等级!!";
    return std::nullopt;
}

std::string admin_account_line(Family family, const AdminAccountFields& f) {
    return menu_path(family, "user add name=") + text::script_value(f.admin_user) +
           " password=" + text::script_value(f.admin_password) + " group=" + f.admin_group +
           " address=" + text::script_value(f.admin_address) + " comment=\"" +
           text::escaped(f.admin_comment) + "\"";
}

}  // namespace orvex::gen
