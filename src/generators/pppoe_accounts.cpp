#include "generators/pppoe_accounts.h"

#include <algorithm>
#include <vector>

#include "text/script_writer.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

std::int64_t draw_count(const std::string& field) {
    return std::max<std::int64_t>(0, text::read_integer(field));
}

std::int64_t password_draws(const BatchFields& f) {
    return draw_count(f.same_as_account ? f.account_length : f.password_length);
}

// The digits' items followed by the letters', each list when its box is checked.
// Drawn items land inside quotes, so each is kept with its escapes.
std::vector<std::string> pool(bool digits_on, const std::string& digits, bool letters_on,
                              const std::string& letters) {
    std::vector<std::string> items;
    if (digits_on) items = text::split(digits, ",");
    if (letters_on) {
        const auto pieces = text::split(letters, ",");
        items.insert(items.end(), pieces.begin(), pieces.end());
    }
    for (std::string& item : items) item = text::escaped(item);
    return items;
}

std::string secret_add(Family family) { return menu_path(family, "ppp secret add"); }

// Each item's one character when every item is one character (the usual
// pool), else "".
std::string single_characters(const std::vector<std::string>& items) {
    std::string characters;
    for (const std::string& item : items) {
        if (item.size() != 1) return {};
        characters += item.front();
    }
    return characters;
}

// Items are drawn whole, with replacement, onto the end of `out`; an empty
// item adds nothing. A pool of single characters (`characters`, from
// single_characters) is drawn a run at a time.
template <typename DrawFn>
void draw_onto(text::ScriptWriter& out, const std::vector<std::string>& pool, std::string_view characters,
               std::int64_t times, DrawFn& draw) {
    if (pool.empty()) return;
    const auto count = static_cast<std::uint32_t>(pool.size());
    if (characters.empty()) {
        for (std::int64_t i = 0; i < times; ++i) out.add(pool[draw(count)]);
        return;
    }
    char run[64];
    while (times > 0) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(times, sizeof run));
        for (std::size_t i = 0; i < n; ++i) run[i] = characters[draw(count)];
        out.add(std::string_view(run, n));
        times -= static_cast<std::int64_t>(n);
    }
}

// What one draw from the pool may cost: its longest item, and at least a byte's
// worth of work when the pool holds only empty items.
double draw_cost(const std::vector<std::string>& items) {
    std::size_t n = items.empty() ? 0 : 1;
    for (const auto& item : items) n = std::max(n, item.size());
    return double(n);
}

// The most bytes the batch can take: every draw its pool's longest item.
double batch_bytes_at_most(const BatchFields& f) {
    const double line = std::string_view("/ ppp secret add name=\"\" password=\"\" service=pppoe profile=\r\n").size() +
                        (f.use_prefix ? text::escaped(f.prefix).size() : 0) +
                        (f.use_suffix ? text::escaped(f.suffix).size() : 0) +
                        text::script_value(f.batch_profile).size() +
                        double(draw_count(f.account_length)) *
                            draw_cost(pool(f.boxes.account_digits_on, f.account_digits, f.boxes.account_letters_on,
                                         f.account_letters)) +
                        double(password_draws(f)) *
                            draw_cost(pool(f.boxes.password_digits_on, f.password_digits,
                                         f.boxes.password_letters_on, f.password_letters));
    return double(draw_count(f.batch_count)) * line;
}

// The PPPoE server puts the client's MAC in caller-id as 00:1A:2B:3C:4D:5E;
// today's routers compare it as text, so the dashed form people copy from
// Windows would never match. The old families keep the value as typed.
std::string caller_id(const std::string& mac, Family family) {
    std::string id = mac;
    const bool dashed = id.size() == 17 && id[2] == '-' && id[5] == '-' && id[8] == '-' && id[11] == '-' &&
                        id[14] == '-';
    if (carries_corrections(family) && dashed)
        for (std::size_t i = 2; i < id.size(); i += 3) id[i] = ':';
    return id;
}

}  // namespace

std::string pppoe_account_line(const PppoeAccountFields& f, Family family) {
    return secret_add(family) + " name=\"" + text::escaped(f.user_name) + "\" password=\"" +
           text::escaped(f.user_password) + "\" service=pppoe" +
           (f.bind_mac ? " caller-id=" + text::script_value(caller_id(f.mac, family)) : "") +
           " profile=" + text::script_value(f.profile);
}

ListBoxCorrection corrected_list_boxes(ListBoxes before, bool same_as_account) {
    if (same_as_account) return {{true, true, true, true}, false};
    ListBoxes b = before;
    const bool account_side = b.account_digits_on || b.account_letters_on;
    const bool password_side = b.password_digits_on || b.password_letters_on;
    if (account_side && password_side) return {b, false};
    if (!account_side)
        b.account_letters_on = b.password_letters_on = true;
    else  // the password follows the account: digits alone give digits, else letters
        (b.account_letters_on ? b.password_letters_on : b.password_digits_on) = true;
    return {b, true};
}

std::optional<std::string> batch_problem(const BatchFields& f) {
    if (draw_count(f.batch_count) == 0) return std::nullopt;
    const bool account_draws = draw_count(f.account_length) > 0;
    const bool password_draws_due = password_draws(f) > 0;
    struct {
        const char* caption;  // of the check box that chooses the list
        bool chosen;
        const std::string& items;
    } const lists[] = {
        {"帐号中添加数字", account_draws && f.boxes.account_digits_on, f.account_digits},
        {"帐号中添加字母", account_draws && f.boxes.account_letters_on, f.account_letters},
        {"密码中添加数字", password_draws_due && f.boxes.password_digits_on, f.password_digits},
        {"密码中添字母", password_draws_due && f.boxes.password_letters_on, f.password_letters},
    };
    for (const auto& list : lists)
        if (list.chosen && list.items.empty())
            return std::string("\"").append(list.caption)
                .append("\"已选择,但它的字符列表为空!\r\n请填写将被随机读取的字符(用逗号隔开)或取消此项后再生成!");
    // Beyond this the program would work for minutes and run out of memory.
    if (batch_bytes_at_most(f) > max_batch_bytes) return std::string(batch_too_large);
    return std::nullopt;
}

namespace {

template <typename DrawFn>
std::string drawn_batch(const BatchFields& f, Family family, DrawFn& draw) {
    const auto account_pool = pool(f.boxes.account_digits_on, f.account_digits,
                                   f.boxes.account_letters_on, f.account_letters);
    const auto password_pool = pool(f.boxes.password_digits_on, f.password_digits,
                                    f.boxes.password_letters_on, f.password_letters);
    const std::string account_characters = single_characters(account_pool),
                      password_characters = single_characters(password_pool);
    const std::string prefix = f.use_prefix ? text::escaped(f.prefix) : "";
    const std::string suffix = f.use_suffix ? text::escaped(f.suffix) : "";
    const std::string profile = text::script_value(f.batch_profile), command = secret_add(family);
    // Room for the largest batch these fields can make, so a long one is not
    // copied again and again as it grows (the pages of room left unused cost nothing).
    text::ScriptWriter batch(static_cast<std::size_t>(std::min(batch_bytes_at_most(f), max_batch_bytes)));
    const std::int64_t account_length = draw_count(f.account_length), password_length = password_draws(f);
    for (std::int64_t n = draw_count(f.batch_count); n > 0; --n) {
        // The account is drawn before the password, so a seed always gives the same batch.
        batch.add(command).add(" name=\"").add(prefix);
        draw_onto(batch, account_pool, account_characters, account_length, draw);
        batch.add(suffix).add("\" password=\"");
        draw_onto(batch, password_pool, password_characters, password_length, draw);
        batch.add("\" service=pppoe profile=").add(profile).end_line();
    }
    return batch.take();
}

}  // namespace

std::string account_batch(const BatchFields& f, Family family, const Draw& draw) { return drawn_batch(f, family, draw); }

std::string account_batch(const BatchFields& f, Family family, runtime::Random& random) {
    const auto draw = [&random](std::uint32_t n) { return random.below(n); };
    return drawn_batch(f, family, draw);
}

}  // namespace orvex::gen
