// The line-list editor on a small page whose column order differs from the
// order of its entry fields, so a mix-up of the two shows.
#include <gtest/gtest.h>

#include "pages/line_list.h"
#include "support/recording.h"

namespace {

using namespace orvex;
using Rows = std::vector<std::vector<std::string>>;

// Builds a one-list page whose handlers all work on the control named "list". The entry names are
// given to the list in column order (name, range, port), so a row is assembled and filled back by
// name rather than by the order in which the edits are declared.
Page editor_page() {
    auto generate = [](PageContext& c) {
        // This guard must come before any output is written: with fewer than two rows it reports
        // the problem itself, and returning here keeps the earlier script in place.
        if (!line_list::has_two_rows(c, "list")) return;
        std::string script = "head\r\n";
        // Numbers come from the position at generation and are not stored in the rows, so deleting
        // the first of three rows turns 2=Bravo into 1=Bravo.
        std::size_t n = 0;
        for (const std::string& name : line_list::lines(c.state, "list", [](const line_list::Row& r) {
                 return r[0];
             }))
            script += std::to_string(++n) + "=" + name + "\r\n";
        c.state.write_output(script);
    };
    return pages::make_page(
        {"editor", {"menu", "editor"}, "editor", "editor", "out", {"copy", "winbox", "terminal", "site"}},
        {
            list("list", {"Name", "Range", "Port"}, {"name", "range", "port"})
                .on(line_list::fill_entries("list")),
            edit("e_name", "name", "", "Alpha"),
            edit("e_port", "port", "", "ether2"),
            edit("e_range", "range", "", "10.0.0.1-10.0.0.9"),
            button("add", "", line_list::add_row("list", "dup!")),
            button("modify", "", line_list::modify_row("list")),
            button("delete", "", line_list::delete_row("list")),
            button("generate", "", generate),
        });
}

// Googletest constructs a new fixture for each test, so rows, selection, entry texts and recorded
// dialogs never carry over from one test to the next.
struct Editor : testing::Test {
    // Members are initialized in declaration order. The page must precede the state made from it,
    // the dialogs, desktop and random source must precede env, and context comes last because it
    // takes both state and env.
    Page page = editor_page();
    test::RecordingDialogs dialogs;
    test::RecordingDesktop desktop;
    Random random{1};
    Environment env{dialogs, desktop, random, [] { return Date{}; }, "."};
    PageState state{page};
    PageContext context{state, env};

    // Runs the control's event directly. The result of find is used as an index without a check,
    // so the name must be one that the page has.
    void press(const std::string& name) {
        run_event(page.controls[static_cast<std::size_t>(page.find(name))], context);
    }
    // Sets all three entries before pressing, and does not reset them afterwards, so the fields
    // keep the last values given unless a later event changes them.
    void add(const std::string& name, const std::string& range, const std::string& port) {
        state.set_text("name", name);
        state.set_text("range", range);
        state.set_text("port", port);
        press("add");
    }
    // A click on a row: the selection moves, then the current-row event runs.
    void select(int row) {
        state.at("list").selected = row;
        press("list");
    }
    Rows& rows() { return state.at("list").rows; }
    // Returns the raw field texts in column order, blanks included, so they can be compared with a
    // row or with exactly what was typed.
    std::vector<std::string> entries() { return {state.raw("name"), state.raw("range"), state.raw("port")}; }
};

TEST_F(Editor, AddAppendsTrimmedEntriesInColumnOrder) {
    // The first press uses the texts that the page declares for its edits. The second add shows
    // that the ideographic space U+3000 is trimmed like an ordinary blank, and that an empty range
    // is stored as an empty cell.
    press("add");
    add(" b\u3000", "", "  ether3 ");
    EXPECT_EQ(rows(), (Rows{{"Alpha", "10.0.0.1-10.0.0.9", "ether2"}, {"b", "", "ether3"}}));
    EXPECT_TRUE(dialogs.shown.empty());
    // Adding a row does not select it, so modify and delete still need a selection afterwards.
    EXPECT_EQ(state.at("list").selected, -1);
}

TEST_F(Editor, AddRefusesTheKeyWhateverItsCaseAndBlanks) {
    add("Alpha", "r1", "p1");
    add("Bravo", "r2", "p2");
    // Gives the output a known text, so that a refused add can be seen to leave it alone.
    state.write_output("earlier script");
    for (const std::string key : {"alpha", "ALPHA", " Alpha ", "\u3000bRaVo\u3000"}) {
        SCOPED_TRACE(key);
        // Clears the dialogs of the previous key, so the count of one below belongs to this
        // attempt.
        dialogs.shown.clear();
        add(key, "other", "other");
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, "重复记录!");
        EXPECT_EQ(dialogs.shown[0].text, "dup!");
        EXPECT_EQ(rows().size(), 2u);
        // A refusal leaves the entries as typed, with their blanks; trimming affects the
        // comparison and the stored row, not the fields.
        EXPECT_EQ(entries(), (std::vector<std::string>{key, "other", "other"}));
        EXPECT_EQ(state.output(), "earlier script");
    }
    // Whole-text match on column 0 only: near keys and repeated ranges are fine.
    for (const std::string key : {"Alph", "Alpha2", "Al pha", "r1"}) add(key, "r1", "p1");
    // Two original rows plus four accepted keys. The blank inside "Al pha" counts, and "r1" is
    // accepted although it already stands in the range column.
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_EQ(rows().back(), (std::vector<std::string>{"r1", "r1", "p1"}));
}

TEST_F(Editor, CaseIsIgnoredForLatinLettersOnly) {
    add("线路Ａ", "", "");
    add("线路ａ", "", "");  // full-width letters are distinct characters
    EXPECT_EQ(rows().size(), 2u);
    // An exact repeat is still refused, so the count stays at two.
    add("线路Ａ", "", "");
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(Editor, SelectingARowFillsTheEntryFieldsByColumn) {
    add("Alpha", "r1", "p1");
    add("Bravo", "r2", "p2");
    // The fields still hold Bravo from the last add, so row 0 is selected first to force a visible
    // change.
    select(0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Alpha", "r1", "p1"}));
    select(1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"Bravo", "r2", "p2"}));
    select(-1);  // no row: the fields keep what they hold
    EXPECT_EQ(entries(), (std::vector<std::string>{"Bravo", "r2", "p2"}));
}

TEST_F(Editor, ModifyRewritesOnlyTheSelectedRowAndSaysWhenNoneIs) {
    add("Alpha", "r1", "p1");
    add("Bravo", "r2", "p2");
    // A copy is needed because rows() returns a reference to the live list, which would compare
    // equal to itself after any change.
    const Rows before = rows();
    press("modify");  // nothing selected
    EXPECT_EQ(rows(), before);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, line_list::nothing_selected_to_modify);

    // Selecting first loads Bravo, r2 and p2 into the fields. Modify writes the whole row from
    // them, so changing only the port keeps the other two cells.
    select(1);
    state.set_text("port", " p9 ");
    press("modify");
    EXPECT_EQ(rows(), (Rows{{"Alpha", "r1", "p1"}, {"Bravo", "r2", "p9"}}));
    EXPECT_EQ(state.at("list").selected, 1);
    // The one dialog is from the press without a selection; a modify that succeeds shows none.
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A key another row has: the user is asked, and a no leaves every row as it was.
TEST_F(Editor, ModifyToAnotherRowsKeyAsksFirst) {
    add("Alpha", "r1", "p1");
    add("Bravo", "r2", "p2");
    select(1);
    // The selected row's own key is no repeat.
    state.set_text("range", "r7");
    press("modify");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(rows()[1][1], "r7");

    // Matches row 0's "Alpha" without regard to case. Unlike add, which refuses a repeated key
    // outright, modify lets the user decide.
    state.set_text("name", "ALPHA");
    dialogs.answers = {answer::no};
    press("modify");
    EXPECT_EQ(rows(), (Rows{{"Alpha", "r1", "p1"}, {"Bravo", "r7", "p2"}}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The message counts rows from 1, so index 0 appears as row 1, and it quotes the key as typed
    // along with the column's heading.
    EXPECT_EQ(dialogs.shown[0].text, "第1行的Name也是\"ALPHA\"。\r\n确定还要修改吗？");
    EXPECT_EQ(dialogs.shown[0].style, style::yes_no | style::icon_question);

    // The fields still hold the refused values, so pressing again retries the same change. On a
    // yes the key is stored as typed, in capitals, and row 0 keeps its own spelling.
    dialogs.answers = {answer::yes};
    press("modify");
    EXPECT_EQ(rows()[1][0], "ALPHA");
    EXPECT_EQ(rows()[0][0], "Alpha");
}

// On a real page: a second line on an interface another line uses is asked
// about, on adding and on modifying; a yes lets it in.
TEST(LineListInterfaces, ARepeatedInterfaceIsAskedAbout) {
    test::PageFixture p("multi_line_pppoe_balance");
    const std::string list = "超级列表框_pppoe多线负载均衡_列表";
    p.set("account", "a1");
    p.set("wan_interface", "ether2");
    p.press("按钮__pppoe多线负载均衡_添加帐号");
    // The account differs from the first row's, so only the interface can cause the question;
    // "Ether2" repeats "ether2" apart from case.
    p.set("account", "a2");
    p.set("wan_interface", "Ether2");
    p.dialogs.answers = {answer::no};
    p.press("按钮__pppoe多线负载均衡_添加帐号");
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.dialogs.shown[0].text, "第1行的网卡也是\"Ether2\"。\r\n确定还要添加吗？");
    EXPECT_EQ(p.state.at(list).rows.size(), 1u);

    p.set("wan_interface", "ether3");
    p.press("按钮__pppoe多线负载均衡_添加帐号");
    ASSERT_EQ(p.state.at(list).rows.size(), 2u);

    // Sets the selection without running the list's event, so the entries are not refilled from
    // the row and still hold a2 and ether3.
    p.state.at(list).selected = 1;
    // Now the interface collides with row 0 while row 1 is selected, so a no must leave ether3 in
    // place and a yes must replace it.
    p.set("wan_interface", "ether2");
    p.dialogs.answers = {answer::no};
    p.press("按钮__pppoe多线负载均衡_修改帐号");
    EXPECT_EQ(p.state.at(list).rows[1][2], "ether3");
    p.dialogs.answers = {answer::yes};
    p.press("按钮__pppoe多线负载均衡_修改帐号");
    EXPECT_EQ(p.state.at(list).rows[1][2], "ether2");
    // Page 8 ships no password and its last column, the carrier, is left empty.
    EXPECT_EQ(p.state.at(list).rows[0], (std::vector<std::string>{"a1", "", "ether2", ""}));
}

TEST_F(Editor, DeleteRemovesTheSelectedRowOrAsksForOne) {
    add("Alpha", "r1", "p1");
    add("Bravo", "r2", "p2");
    add("Charlie", "r3", "p3");
    state.write_output("kept");
    press("delete");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "信息：");
    EXPECT_EQ(dialogs.shown[0].text, "请先选择要删除的表项再执行此操作!");
    EXPECT_EQ(rows().size(), 3u);

    select(0);
    // Makes the name field differ from every row, which shows that delete goes by the selected
    // index and does not touch the entries.
    state.set_text("name", "edited");
    press("delete");
    EXPECT_EQ(rows(), (Rows{{"Bravo", "r2", "p2"}, {"Charlie", "r3", "p3"}}));
    // The selection is cleared after a delete, so a second press cannot remove the row that moved
    // up into index 0.
    EXPECT_EQ(state.at("list").selected, -1);
    EXPECT_EQ(state.raw("name"), "edited");
    EXPECT_EQ(state.output(), "kept");
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(Editor, ScriptsWantTwoRowsAndNumberThemAtGeneration) {
    state.write_output("notice");
    // Generates with no rows and then with one: each case has its own message, and neither
    // replaces the output.
    press("generate");
    add("Alpha", "", "");
    press("generate");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].title, "错误");
    EXPECT_EQ(dialogs.shown[0].text,
              "您还没有添加帐号,至少添加两个以上帐号!\r\n如果是单线,请选择安装单PPPoE脚本");
    EXPECT_EQ(dialogs.shown[1].title, "错误");
    EXPECT_EQ(dialogs.shown[1].text,
              "您只添加了一个帐号,至少添加两个以上帐号!\r\n如果是单线,请选择安装单PPPoE脚本");
    EXPECT_EQ(state.output(), "notice");

    add("Bravo", "", "");
    add("Charlie", "", "");
    press("generate");
    EXPECT_EQ(state.output(), "head\r\n1=Alpha\r\n2=Bravo\r\n3=Charlie\r\n");
    // Removing the first row shifts the numbering: Bravo goes from 2 to 1 and Charlie from 3 to 2,
    // and the new script replaces the old one instead of being appended.
    select(0);
    press("delete");
    press("generate");
    EXPECT_EQ(state.output(), "head\r\n1=Bravo\r\n2=Charlie\r\n");
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

}  // namespace
