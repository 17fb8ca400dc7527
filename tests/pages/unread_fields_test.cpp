// Every field key on a page is read by some action of that page, unless its
// declaration marks it unread; and a field marked unread is read by none.
// Each control's event runs from a few set-ups, since some actions read a
// field only in one mode or with rows in a list.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "pages/registry.h"
#include "support/recording.h"

namespace {

using namespace orvex;
using test::PageFixture;

using SetUp = std::function<void(PageFixture&)>;

// Two rows in every line list, the first selected, as a person fills them.
void fill_lists(PageFixture& f) {
    for (std::size_t i = 0; i < f.page.controls.size(); ++i) {
        const Control& c = f.page.controls[i];
        if (c.kind != Kind::list) continue;
        ControlState& list = f.state.at(static_cast<int>(i));
        for (const char* first : {"1", "2"}) {
            std::vector<std::string> row(c.items.size(), "1");
            row[0] = first;
            list.rows.push_back(row);
        }
        list.selected = 0;
    }
}

void flip_boxes_and_last_items(PageFixture& f) {
    for (std::size_t i = 0; i < f.page.controls.size(); ++i) {
        const Control& c = f.page.controls[i];
        ControlState& s = f.state.at(static_cast<int>(i));
        if (c.kind == Kind::check) s.checked = !s.checked;
        if (c.kind == Kind::combo && !c.items.empty()) s.index = static_cast<int>(c.items.size()) - 1;
    }
}

// Empty boxes hold an address, which passes the "must not be empty" checks
// and parses wherever an address or a number is wanted.
void fill_empty_edits(PageFixture& f) {
    for (std::size_t i = 0; i < f.page.controls.size(); ++i) {
        ControlState& s = f.state.at(static_cast<int>(i));
        if (f.page.controls[i].kind == Kind::edit && s.text.empty()) s.text = "10.0.0.1";
    }
}

// Dialogs that say yes and give "1" to every question.
void agree_to_everything(PageFixture& f) {
    for (int i = 0; i < 8; ++i) {
        f.dialogs.answers.push_back(answer::yes);
        f.dialogs.input_answers.push_back("1");
    }
}

std::vector<SetUp> set_ups(const Page& page) {
    std::vector<SetUp> out{
        [](PageFixture&) {},
        fill_lists,
        [](PageFixture& f) { fill_lists(f); flip_boxes_and_last_items(f); },
        [](PageFixture& f) { fill_lists(f); agree_to_everything(f); },
        [](PageFixture& f) { fill_lists(f); flip_boxes_and_last_items(f); agree_to_everything(f); },
        [](PageFixture& f) { fill_lists(f); fill_empty_edits(f); },
        [](PageFixture& f) { fill_lists(f); fill_empty_edits(f); flip_boxes_and_last_items(f); },
    };
    for (const Control& c : page.controls)
        if (c.kind == Kind::radio)
            out.push_back([name = c.name](PageFixture& f) {
                fill_lists(f);
                f.state.set_checked(name, true);
            });
    return out;
}

// The controls read by some event of the page, from every set-up.
std::set<int> read_by_some_event(const Page& page) {
    std::set<int> read;
    for (const SetUp& set_up : set_ups(page)) {
        for (const Control& c : page.controls) {
            if (!c.on_event) continue;
            PageFixture f(page.id);
            set_up(f);
            f.state.log_reads(&read);
            run_event(c, f.context);
        }
    }
    return read;
}

// A radio box is read when any box of its group is: reading one tells them all.
bool group_read(const Page& page, const Control& radio, const std::set<int>& read) {
    for (int i : read)
        if (i >= 0 && page.controls[static_cast<std::size_t>(i)].kind == Kind::radio &&
            page.controls[static_cast<std::size_t>(i)].radio_group == radio.radio_group)
            return true;
    return false;
}

TEST(UnreadFields, EveryFieldIsReadBySomeActionOrMarkedUnread) {
    for (const Page& page : pages::all_pages()) {
        const std::set<int> read = read_by_some_event(page);
        for (std::size_t i = 0; i < page.controls.size(); ++i) {
            const Control& c = page.controls[i];
            if (c.key.empty()) continue;
            const bool is_read =
                read.contains(static_cast<int>(i)) || (c.kind == Kind::radio && group_read(page, c, read));
            if (c.not_read)
                EXPECT_FALSE(is_read) << page.caption << ": " << c.key << " is marked unread yet read";
            else
                EXPECT_TRUE(is_read) << page.caption << ": no action reads " << c.key;
        }
    }
}

// The log itself: each reading accessor records its control, writes do not.
TEST(UnreadFields, ReadLogRecordsReadsNotWrites) {
    const Page page = pages::make_page(
        {"log", {"menu", "log"}, "log", "log", "out", {"copy", "winbox", "terminal", "site"}},
        {
            edit("e_text", "text", "", "x"),
            edit("e_raw", "raw", "", "y"),
            check("c_box", "box", "", false),
            combo("c_pick", "pick", "", {"a", "b"}),
            edit("e_written", "written", "", ""),
        });
    PageState state(page);
    std::set<int> read;
    state.log_reads(&read);
    (void)state.field("text");
    (void)state.raw("raw");
    (void)state.checked("box");
    (void)state.index("pick");
    state.set_text("written", "z");
    EXPECT_EQ(read, (std::set<int>{page.find("text"), page.find("raw"), page.find("box"), page.find("pick")}));
    state.log_reads(nullptr);
    (void)state.field("written");
    EXPECT_FALSE(read.contains(page.find("written")));
}

}  // namespace
