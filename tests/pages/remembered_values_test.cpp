// The remembered page values: the text written for page states and that
// text applied back, on a small page with every kind of kept control and on
// the real pages for what must never be written.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "pages/registry.h"
#include "pages/remembered_values.h"

namespace {

using namespace orvex;
using Rows = std::vector<std::vector<std::string>>;

// Its caption is not its id, as on the real pages.
Page sample_page(std::string id = "sample") {
    // The id keys the page's section, and the caption adds 页 to it. Controls have a name and a
    // key, and the tests address them by either; c_box has an empty key and goes by its name. The
    // list columns are fed by line, secret and port, which makes the middle one a password column.
    return pages::make_page(
        {id, {"menu", id}, id + "页", "group", "out", {"copy", "winbox", "terminal", "site"}},
        {
            edit("e_line", "line", "Line:", "start"),
            edit("e_text", "text", "Text:", "a\r\nb").multi(),
            edit("e_count", "count", "Count:", "3").count(),
            edit("e_secret", "secret", "Password:", "default-secret").secret(),
            check("c_box", "", "Box", false),
            radio("r_one", "one", "One", true, "g"),
            radio("r_two", "two", "Two", false, "g"),
            radio("r_three", "three", "Three", false, "g"),
            combo("k_pick", "pick", "Pick:", {"zero", "one", "two"}, 1),
            list("l_rows", {"Name", "Password", "Port"}, {"line", "secret", "port"}),
            edit("e_port", "port", "Port:", "ether2"),
            button("generate", "Go", [](PageContext&) {}),
        });
}

// Writes the state and reads it back onto a page at its defaults.
PageState round_trip(const PageState& state) {
    const std::string text = remembered::to_text(std::span(&state, 1));
    // A new state starts at the defaults, so a value that was not written shows as its default and
    // not as a leftover.
    PageState back(state.page());
    remembered::apply_text(text, std::span(&back, 1));
    return back;
}

// Applies hand-written text to a page at its defaults, so a skipped entry shows as the default
// value, such as ether2 for port.
PageState applied(const Page& page, const std::string& text) {
    PageState state(page);
    remembered::apply_text(text, std::span(&state, 1));
    return state;
}

TEST(RememberedValues, AwkwardTextsComeBackByteForByte) {
    const Page page = sample_page();
    const std::string long_line(max_line_chars, 'x');
    std::string chinese;
    // 网 takes three bytes in UTF-8, so this value fits only if the limit counts characters; a
    // limit in bytes would turn it away.
    for (std::size_t i = 0; i < max_line_chars; ++i) chinese += "网";
    // Many of these values hold a sign the format itself uses: = after a key, [ for a section, ;
    // for a comment, a backslash for an escape. A typed backslash followed by n must not come back
    // as a line break.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"blanks", "  two  blanks  "},
        {"equals", "a=b==c="},
        {"backslashes", "\\ \\\\ \\n \\r \\= end\\"},
        {"section-like", "[添加管理帐号]"},
        {"comment-like", "; not a comment"},
        {"tab", "a\tb"},
        {"chinese", "内网网卡 ether1 全角　空格"},
        {"1024 characters", long_line},
        {"1024 chinese characters", chinese},
        {"row marker", "x[]=y"},
    };
    for (const auto& [what, value] : cases) {
        PageState state(page);
        state.set_text("line", value);
        EXPECT_EQ(round_trip(state).raw("line"), value) << what;
        // The line breaks must survive, the blank line at the end included. With the longest
        // values this text exceeds max_line_chars and still comes back, so that limit does not
        // hold for a multi-line edit.
        state.set_text("text", value + "\r\nsecond\r\n\r\n");
        EXPECT_EQ(round_trip(state).raw("text"), value + "\r\nsecond\r\n\r\n") << what;
    }
}

TEST(RememberedValues, BoxesCombosAndListRowsComeBack) {
    const Page page = sample_page();
    PageState state(page);
    state.set_checked("c_box", true);
    state.set_checked("three", true);
    state.at("pick").index = 2;
    // Tabs separate the cells in the file, so the one inside the last cell of the second row has
    // to be escaped. The middle cells are left empty because that column is secret and would come
    // back empty anyway. The row of three empty cells must not be dropped.
    state.at("l_rows").rows = {{"user=1", "", "ether\\2"}, {"第二 行", "", "a\tb"}, {"", "", ""}};
    state.at("l_rows").selected = 1;
    const PageState back = round_trip(state);
    EXPECT_TRUE(back.checked("c_box"));
    EXPECT_FALSE(back.checked("one"));
    EXPECT_FALSE(back.checked("two"));
    EXPECT_TRUE(back.checked("three"));
    EXPECT_EQ(back.index("pick"), 2);
    EXPECT_EQ(back.at("l_rows").rows, state.at("l_rows").rows);
    EXPECT_EQ(back.at("l_rows").selected, -1);  // a selection is not kept
}

TEST(RememberedValues, OutputsEnabledStatesAndSecretsAreNotWritten) {
    const Page page = sample_page();
    PageState state(page);
    state.write_output("/ip address add address=SCRIPT-TEXT");
    state.set_enabled("e_line", false);
    state.set_text("secret", "TYPED-SECRET");
    // The second column is fed by the secret field, which makes this cell a secret although the
    // list itself is not marked as one.
    state.at("l_rows").rows = {{"alice", "ROW-SECRET", "ether3"}};
    const std::string text = remembered::to_text(std::span(&state, 1));
    EXPECT_EQ(text.find("SCRIPT-TEXT"), std::string::npos);
    EXPECT_EQ(text.find("TYPED-SECRET"), std::string::npos);
    EXPECT_EQ(text.find("ROW-SECRET"), std::string::npos);
    EXPECT_EQ(text.find("e_secret"), std::string::npos);

    const PageState back = round_trip(state);
    // Nothing was written for this field, so the page's own default stands and not the typed text.
    EXPECT_EQ(back.raw("secret"), "default-secret");
    EXPECT_TRUE(back.at("e_line").enabled);
    EXPECT_EQ(back.output(), "");
    // The row keeps its other cells; the password cell comes back empty.
    EXPECT_EQ(back.at("l_rows").rows, (Rows{{"alice", "", "ether3"}}));
    // Nor does a secret come in from the file.
    const PageState edited = applied(page, "[sample]\r\nsecret=from-file\r\nl_rows[]=bob\tfrom-file\tether5\r\n");
    EXPECT_EQ(edited.raw("secret"), "default-secret");
    // The row is still added; only its password cell is emptied.
    EXPECT_EQ(edited.at("l_rows").rows, (Rows{{"bob", "", "ether5"}}));
}

// Each text holds one bad entry (or an entry in a bad place) beside one good
// one: the bad entry leaves its control at the default, the good one applies.
TEST(RememberedValues, BadEntriesAreSkippedAndTheRestApplies) {
    const Page page = sample_page();
    // The good entry comes last in each text, so reading has to go on after the bad one.
    const std::string good = "port=ether9\r\n";
    const std::string too_long(max_line_chars + 1, 'y');
    struct Case {
        std::string what, text;
    };
    // Some reasons lie in the sample page: pick has items 0 to 2, so 3 is out; l_rows has three
    // columns, so two cells are too few; "one" is on by default, so one=0 would leave its group
    // with none set, and the group then stays as it was. In the UTF-8 case \xC3 announces a
    // continuation byte, which \x28 is not.
    const std::vector<Case> cases = {
        {"no separator", "[sample]\r\nline\r\n" + good},
        {"unknown escape", "[sample]\r\nline=a\\qb\r\n" + good},
        {"lone backslash at the end", "[sample]\r\nline=ab\\\r\n" + good},
        {"line break in a one-line edit", "[sample]\r\nline=a\\r\\nb\r\n" + good},
        {"NUL in a one-line edit", "[sample]\r\nline=a\\0b\r\n" + good},
        {"one-line edit too long", "[sample]\r\nline=" + too_long + "\r\n" + good},
        {"not UTF-8", "[sample]\r\nline=\xC3\x28\r\n" + good},
        {"negative count", "[sample]\r\ncount=-4\r\n" + good},
        {"combo index past the items", "[sample]\r\npick=3\r\n" + good},
        {"combo index negative", "[sample]\r\npick=-1\r\n" + good},
        {"combo index not a number", "[sample]\r\npick=two\r\n" + good},
        {"check not 0 or 1", "[sample]\r\nc_box=yes\r\n" + good},
        {"radio group with none set", "[sample]\r\none=0\r\n" + good},
        {"radio group with two set", "[sample]\r\ntwo=1\r\nthree=1\r\n" + good},
        {"unknown key", "[sample]\r\nnobody=1\r\n" + good},
        {"secret from the file", "[sample]\r\nsecret=from-file\r\n" + good},
        {"output box from the file", "[sample]\r\nout=script\r\n" + good},
        {"row with too few cells", "[sample]\r\nl_rows[]=a\tb\r\n" + good},
        {"row with a line break", "[sample]\r\nl_rows[]=a\\nb\t\tc\r\n" + good},
        {"rows for an edit", "[sample]\r\nline[]=a\tb\tc\r\n" + good},
        {"empty key", "[sample]\r\n=value\r\n" + good},
    };
    for (const Case& c : cases) {
        const PageState state = applied(page, c.text);
        EXPECT_EQ(state.raw("port"), "ether9") << c.what;
        PageState expected(page);
        expected.set_text("port", "ether9");
        // The whole state of every control is compared, not just the control the entry names, so a
        // bad entry that changes something else fails too.
        for (int i = 0; i < static_cast<int>(page.controls.size()); ++i)
            EXPECT_EQ(state.at(i), expected.at(i)) << c.what << ": " << page.controls[static_cast<std::size_t>(i)].name;
    }
}

TEST(RememberedValues, EntriesOutsideTheirPageAreSkipped) {
    const Page page = sample_page();
    // An entry counts only under a section that names the page, and a broken section line does not
    // open one. The noise is given with its length of 9, because the NUL at its start would
    // otherwise end the string.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"before any section", "port=ether9\r\n[sample]\r\n"},
        {"under an unknown page", "[elsewhere]\r\nport=ether9\r\n"},
        {"under a section without its bracket", "[sample\r\nport=ether9\r\n"},
        {"binary noise", std::string("\0\xFF[\x01]=\r\n\xFE", 9)},
    };
    for (const auto& [what, text] : cases) EXPECT_EQ(applied(page, text).raw("port"), "ether2") << what;
}

TEST(RememberedValues, TextBeyondTheBoundIsIgnoredWhole) {
    const Page page = sample_page();
    // The text ends inside a comment, so the padding adds length but no entries, and only the size
    // differs between the two checks.
    std::string text = "[sample]\r\nport=ether9\r\n;";
    // One byte over the limit discards even the valid port at the top; at exactly the limit the
    // same entry is read.
    text.resize(remembered::max_file_bytes + 1, 'z');
    EXPECT_EQ(applied(page, text).raw("port"), "ether2");
    text.resize(remembered::max_file_bytes);
    EXPECT_EQ(applied(page, text).raw("port"), "ether9");
}

TEST(RememberedValues, PagesAreFoundByIdWhateverTheirOrder) {
    const Page first = sample_page("first"), second = sample_page("second");
    std::vector<PageState> written{PageState(first), PageState(second)};
    // Both pages have the same controls, so only the id can decide where a value goes; the
    // different ports show whether it did.
    written[0].set_text("port", "ether-first");
    written[1].set_text("port", "ether-second");
    const std::string text = remembered::to_text(written);
    // Read back with the pages the other way round and a new page between them.
    const Page inserted = sample_page("inserted");
    std::vector<PageState> read{PageState(second), PageState(inserted), PageState(first)};
    remembered::apply_text(text, read);
    EXPECT_EQ(read[0].raw("port"), "ether-second");
    // No section names this page, so it keeps its default and takes nothing from its neighbours.
    EXPECT_EQ(read[1].raw("port"), "ether2");
    EXPECT_EQ(read[2].raw("port"), "ether-first");
}

// A file written before pages had ids keys each page by its caption: its
// values come back, and the next save keys the page by id only. Where a file
// has both sections, the id's is the one read.
TEST(RememberedValues, CaptionSectionsOfOlderFilesAreReadAndRewrittenById) {
    const Page first = sample_page("first"), second = sample_page("second");
    std::vector<PageState> read{PageState(first), PageState(second)};
    // The caption section of the second page comes after its id section, so a rule by which the
    // last entry wins would give ether-by-caption.
    remembered::apply_text("[first页]\r\nport=ether-old\r\nline=kept\r\n"
                           "[second]\r\nport=ether-by-id\r\n[second页]\r\nport=ether-by-caption\r\n",
                           read);
    EXPECT_EQ(read[0].raw("port"), "ether-old");
    EXPECT_EQ(read[0].raw("line"), "kept");
    EXPECT_EQ(read[1].raw("port"), "ether-by-id");

    const std::string saved = remembered::to_text(read);
    EXPECT_NE(saved.find("[first]\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("页]"), std::string::npos) << saved;
    std::vector<PageState> again{PageState(first), PageState(second)};
    // The new text alone has to bring everything back, including the value that first came in
    // under a caption.
    remembered::apply_text(saved, again);
    EXPECT_EQ(again[0].raw("port"), "ether-old");
    EXPECT_EQ(again[1].raw("port"), "ether-by-id");
}

TEST(RememberedValues, DefaultsKeepTheOutputAndResetTheRest) {
    const Page page = sample_page();
    PageState state(page);
    state.write_output("script");
    state.set_text("line", "typed");
    state.set_checked("two", true);
    state.set_enabled("e_port", false);
    state.at("l_rows").rows = {{"a", "b", "c"}};
    state.at("l_rows").selected = 0;
    // What was typed, ticked or added goes back to the page's defaults, and so do enabled flags
    // and the list selection. The script in the output is carried over.
    const PageState back = remembered::defaults_of(state);
    EXPECT_EQ(back.output(), "script");
    EXPECT_EQ(back.raw("line"), "start");
    EXPECT_TRUE(back.checked("one"));
    EXPECT_FALSE(back.checked("two"));
    EXPECT_TRUE(back.at("e_port").enabled);
    EXPECT_TRUE(back.at("l_rows").rows.empty());
    EXPECT_EQ(back.at("l_rows").selected, -1);
}

// Every password field of the pages, by page caption and field key.
TEST(RememberedValues, EveryPasswordFieldIsSecret) {
    // Ten fields on eight pages; PPTP设置 and L2TP设置 have two each. The sets are compared for
    // equality, so a field that loses its secret mark fails, and so does a newly marked one until
    // it is listed here.
    const std::set<std::pair<std::string, std::string>> expected = {
        {"添加管理帐号", "admin_password"},
        {"单线PPPOE拔号安装设置", "password"},
        {"多线PPPOE负载安装设置", "password"},
        {"多线PPPOE分流安装设置", "password"},
        {"PPTP设置", "account_password"},
        {"PPTP设置", "server_password"},
        {"L2TP设置", "account_password"},
        {"L2TP设置", "server_password"},
        {"添加PPPOE帐号", "user_password"},
        {"DDNS动态域名服务", "ddns_password"},
    };
    std::set<std::pair<std::string, std::string>> secret;
    for (const Page& p : pages::all_pages())
        for (const Control& c : p.controls)
            if (c.holds_secret) secret.insert({p.caption, c.key});
    EXPECT_EQ(secret, expected);
}

// A marker typed into every secret field and every list cell fed by one
// never reaches the text; every other edit's value does.
TEST(RememberedValues, RealPagesWriteEveryValueButTheirSecrets) {
    const std::string marker = "MARKER-7f3a";
    std::vector<PageState> states;
    for (const Page& p : pages::all_pages()) states.emplace_back(p);
    std::size_t kept_edits = 0;
    for (PageState& s : states) {
        const Page& p = s.page();
        for (std::size_t i = 0; i < p.controls.size(); ++i) {
            const Control& c = p.controls[i];
            if (c.kind == Kind::edit) {
                // The control's name is part of the value, so text that lands on another control
                // of the page does not pass for the right one.
                s.at(static_cast<int>(i)).text = c.holds_secret ? marker : "kept-" + c.name;
                kept_edits += c.holds_secret ? 0 : 1;
            }
            if (c.kind == Kind::list) {
                std::vector<std::string> row;
                for (const std::string& key : c.column_keys) {
                    // find gives a negative number when no control has the key; such a column
                    // counts as an ordinary one and gets "cell".
                    const int field = p.find(key);
                    const bool secret = field >= 0 && p.controls[static_cast<std::size_t>(field)].holds_secret;
                    row.push_back(secret ? marker : "cell");
                }
                s.at(static_cast<int>(i)).rows = {row};
            }
        }
    }
    const std::string text = remembered::to_text(states);
    EXPECT_EQ(text.find(marker), std::string::npos);
    std::vector<PageState> back;
    for (const Page& p : pages::all_pages()) back.emplace_back(p);
    remembered::apply_text(text, back);
    // kept_edits counts the edits that were given a kept- value and restored those that came back
    // with it, so a single lost or changed value makes the totals differ.
    std::size_t restored = 0;
    for (const PageState& s : back)
        for (std::size_t i = 0; i < s.page().controls.size(); ++i) {
            const Control& c = s.page().controls[i];
            if (c.kind != Kind::edit) continue;
            const std::string& value = s.at(static_cast<int>(i)).text;
            if (c.holds_secret) EXPECT_EQ(value, c.initial) << c.name;
            else restored += value == "kept-" + c.name ? 1 : 0;
        }
    EXPECT_EQ(restored, kept_edits);
}

TEST(RememberedValues, KeysAreUniqueSoNoValueLandsOnAnotherControl) {
    std::set<std::string> pages_seen;
    for (const Page& p : pages::all_pages()) {
        // insert returns false in second for a key seen before. Two pages with one key would share
        // a section and take each other's values.
        EXPECT_TRUE(pages_seen.insert(remembered::page_key(p)).second) << p.caption;
        std::map<std::string, std::string> keys;
        for (const Control& c : p.controls) {
            const std::string key = remembered::control_key(c);
            // An empty key cannot name an entry, so such a control has nothing to clash with.
            if (key.empty()) continue;
            EXPECT_TRUE(keys.emplace(key, c.name).second) << p.caption << ": " << key;
            // A key that is another control's name would find that control instead.
            const int found = p.find(key);
            // ASSERT stops the test here, because a negative result would index outside the
            // controls on the next line.
            ASSERT_GE(found, 0) << key;
            EXPECT_EQ(p.controls[static_cast<std::size_t>(found)].name, c.name) << p.caption << ": " << key;
        }
    }
}

}  // namespace
