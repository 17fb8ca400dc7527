// PPPoE accounts (PPP secrets of service pppoe): one account typed in by the
// user, or a batch whose names and passwords are drawn at random from lists
// of characters.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "generators/family.h"
#include "runtime/random.h"

namespace orvex::gen {

struct PppoeAccountFields {
    std::string profile, user_name, user_password;
    bool bind_mac = false;
    std::string mac;
};

// One line, no line break. The MAC checks are bound_mac_problem (tunnel.h).
// The families differ only in how the menu is written.
std::string pppoe_account_line(const PppoeAccountFields& f, Family family);

// The four check boxes that choose the character lists of a batch.
struct ListBoxes {
    bool account_digits_on = false, account_letters_on = false, password_digits_on = false,
         password_letters_on = false;
    bool operator==(const ListBoxes&) const = default;
};

inline constexpr const char* choose_both_sides_notice = "必须选择帐号和密码各一项!\r\n否则无法生成!!";

struct ListBoxCorrection {
    ListBoxes boxes;      // the boxes as they are to stand on the page
    bool notice = false;  // show choose_both_sides_notice (once)
};

// A side with no list chosen gets one; "same as account" checks all four.
ListBoxCorrection corrected_list_boxes(ListBoxes before, bool same_as_account);

struct BatchFields {
    bool use_prefix = true;
    std::string prefix;
    bool use_suffix = true;
    std::string suffix, batch_profile;
    std::string account_length, password_length, batch_count;  // read as integers
    ListBoxes boxes;  // already corrected
    std::string account_digits, account_letters, password_digits, password_letters;
    bool same_as_account = false;
};

// Uniform in [0, count), count > 0.
using Draw = std::function<std::uint32_t(std::uint32_t count)>;

// A batch whose script could pass this many bytes is refused.
inline constexpr double max_batch_bytes = 64.0 * 1024 * 1024;
inline constexpr const char* batch_too_large =
    "此次生成的帐号脚本过大(超过64MB)!\r\n请减少生成帐号数量或随机长度后再生成!";

// The message refusing a batch when a chosen list is empty while its side has
// draws to make; such a list would silently leave its characters out, or when
// the batch could pass max_batch_bytes.
std::optional<std::string> batch_problem(const BatchFields& f);

// One line per account, each ending with CR LF; for each account the name
// part is drawn before the password.
std::string account_batch(const BatchFields& f, Family family, const Draw& draw);
// The same, drawn from `random` as a press does.
std::string account_batch(const BatchFields& f, Family family, runtime::Random& random);

}  // namespace orvex::gen
