// A page driven as a person at the window could drive it: type anything into
// its fields, click its boxes, choose combo items, add and select rows, answer
// its message and input boxes any way the buttons allow, and press buttons.
// No action may throw, hang or touch memory it does not own.
#include <string>
#include <vector>

#include "check.h"
#include "entries.h"
#include "fuzz_input.h"
#include "pages/registry.h"

namespace orvex::fuzz {

namespace {

// Answers with a button the box actually has, chosen by the input.
class FuzzDialogs : public Dialogs {
public:
    explicit FuzzDialogs(FuzzInput& in) : in_(in) {}

    int show(const MessageBox& box) override {
        switch (box.style & 0xF) {
            case style::ok_cancel: return pick({answer::ok, answer::cancel});
            case 3: return pick({answer::yes, answer::no, answer::cancel});
            case style::yes_no: return pick({answer::yes, answer::no});
            default: return answer::ok;
        }
    }
    std::optional<std::string> input(const InputBox&) override {
        if (in_.byte() % 2 == 0) return std::nullopt;
        return in_.text();
    }

private:
    FuzzInput& in_;
    int pick(std::initializer_list<int> buttons) {
        return buttons.begin()[in_.below(buttons.size())];
    }
};

class QuietDesktop : public Desktop {
public:
    bool copy_text(const std::string&) override { return true; }
    std::string run(const std::string&, const std::vector<std::string>&) override { return {}; }
    std::string open_address(const std::string&) override { return {}; }
};

// A run directory nothing can be created in: the account log stays unwritten.
constexpr const char* run_directory = "/dev/null/orvex-fuzz";

void act(const Page& page, std::size_t index, PageContext& context, FuzzInput& in) {
    const Control& c = page.controls[index];
    ControlState& s = context.state.at(static_cast<int>(index));
    if (!s.enabled) return;
    const std::string& name = c.name.empty() ? c.key : c.name;
    switch (c.kind) {
        case Kind::edit:
        case Kind::output: s.text = in.text(); return;
        case Kind::check:
            context.state.set_checked(name, !s.checked);
            run_event(c, context);
            return;
        case Kind::radio:
            context.state.set_checked(name, true);
            run_event(c, context);
            return;
        case Kind::combo: {
            const int item = static_cast<int>(in.below(c.items.size()));
            if (item == s.index) return;
            s.index = item;
            run_event(c, context);
            return;
        }
        case Kind::list: {
            if (in.byte() % 2 == 0) {
                std::vector<std::string> row;
                for (std::size_t k = 0; k < c.items.size(); ++k) row.push_back(in.text());
                s.rows.push_back(std::move(row));
                return;
            }
            const int row = static_cast<int>(in.below(s.rows.size() + 1)) - 1;
            if (row == s.selected) return;
            s.selected = row;
            if (row >= 0) run_event(c, context);
            return;
        }
        case Kind::button: run_event(c, context); return;
        case Kind::label:
        case Kind::qr: return;  // never chosen
    }
}

}  // namespace

int page_press(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const auto& pages = pages::all_pages();
    const Page& page = pages[in.below(pages.size())];

    FuzzDialogs dialogs(in);
    QuietDesktop desktop;
    Random random(in.byte());
    const Date today{2000 + static_cast<int>(in.below(100)), 1 + static_cast<int>(in.below(12)),
                     1 + static_cast<int>(in.below(31))};
    Environment env{dialogs, desktop, random, [today] { return today; }, run_directory};
    PageState state(page);
    PageContext context{state, env};

    // Controls in page order without the labels, as `orvex-cli controls` lists them.
    std::vector<std::size_t> controls;
    for (std::size_t i = 0; i < page.controls.size(); ++i)
        if (page.controls[i].kind != Kind::label) controls.push_back(i);
    // A budget of work, not a bound on the page: one press may still make a
    // large script (and hang, which the fuzzer's timeout catches), but an
    // input that already made 16 MB stops there, to keep fuzzing fast.
    std::size_t made = 0;
    for (int steps = 0; steps < 64 && !in.empty() && made < (std::size_t{16} << 20); ++steps) {
        act(page, controls[in.below(controls.size())], context, in);
        FUZZ_CHECK(state.output().size() <= max_output_bytes);
        made += state.output().size();
    }
    // Whatever happened, every line list still holds whole rows.
    for (std::size_t i = 0; i < page.controls.size(); ++i) {
        const ControlState& s = state.at(static_cast<int>(i));
        if (page.controls[i].kind != Kind::list) continue;
        FUZZ_CHECK(s.selected >= -1);
        for (const auto& row : s.rows) FUZZ_CHECK(row.size() == page.controls[i].items.size());
    }
    return 0;
}

}  // namespace orvex::fuzz
