/*
 * Drives the PPPoE server and account pages through their buttons and checks the script, the
 * dialogs and the corrected check boxes they leave behind. Fixed texts are compared whole, while
 * random batches are split into lines and matched by shape, which the fixture's seed keeps
 * repeatable. Two batch tests call the generator directly with a counting draw, so the order of
 * the draws can be written down exactly. Refused input is checked from both sides: one dialog
 * appears, and the text placed in the output box beforehand is still there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "generators/pppoe_accounts.h"
#include "support/recording.h"
#include "text/text.h"

using orvex::test::PageFixture;

namespace {

// Splits a batch at CR LF and drops the separators. An empty batch gives no lines and passes the
// check below, which the tests with a count of zero rely on.
std::vector<std::string> lines_of(const std::string& batch) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The search result is assigned in the condition, so the loop ends at the first position with
    // no further CR LF. Adding 2 steps over both characters of the separator.
    for (std::size_t end; (end = batch.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(batch.substr(start, end - start));
    // After the last separator, start equals the size only if nothing follows it. An unfinished
    // last line would otherwise be dropped unnoticed.
    EXPECT_EQ(start, batch.size()) << "every line ends with CR LF";
    return lines;
}

// The random part between the prefix and the suffix, and the password.
std::pair<std::string, std::string> drawn_parts(const std::string& line, const std::string& prefix,
                                                const std::string& suffix) {
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote, which would end a plain raw string early. Being static, the pattern is compiled
    // once for the many lines checked. It accepts only the old menu form and the default profile.
    static const std::regex shape(
        R"re(/ ppp secret add name="(.*)" password="(.*)" service=pppoe profile=PPPoE_Profile)re");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(line, m, shape)) << line;
    const std::string name = m[1];
    EXPECT_EQ(name.substr(0, prefix.size()), prefix) << line;
    EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix) << line;
    // The middle is what remains after both lengths are taken off, so the name has to be at least
    // as long as prefix and suffix together. With "VELMORA", six drawn characters and "@velmora",
    // the six characters come back. The parts are returned as written in the script, escapes
    // included.
    return {name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()), m[2]};
}

// Page with a fixed date and seed 42, so a batch is the same in each run. Log export is switched
// off because these tests look at the output box and should leave no file behind.
struct BatchPage : PageFixture {
    BatchPage() : PageFixture("pppoe_accounts", {2010, 2, 5}, 42) { state.set_checked("export_log", false); }
    void set_boxes(bool ad, bool al, bool pd, bool pl) {
        state.set_checked("account_digits_on", ad);
        state.set_checked("account_letters_on", al);
        state.set_checked("password_digits_on", pd);
        state.set_checked("password_letters_on", pl);
    }
    // Returns the boxes in the order set_boxes takes them, account digits and letters before
    // password digits and letters, so rows in the tables can be used for both.
    std::vector<bool> boxes() const {
        return {state.checked("account_digits_on"), state.checked("account_letters_on"),
                state.checked("password_digits_on"), state.checked("password_letters_on")};
    }
    void batch() { press("按钮_添加PPPOE帐号_自定义脚本生成2x"); }
};

}  // namespace

TEST(PppoeServerPage, DefaultsGiveThreeLinesWithoutRateLimit) {
    PageFixture p("pppoe_server");
    p.press("按钮_PPPOE_自定义脚本生成2x");
    EXPECT_EQ(p.state.output(),
              "/ ip pool add name=PPPoE_Pool ranges=10.10.10.2-10.10.10.254\r\n"
              "/ interface pppoe-server server add service-name=PPPoE_Server interface=ether1 one-session-per-host=yes disabled=no\r\n"
              "/ ppp profile add name=\"PPPoE_Profile\" local-address=10.10.10.1 remote-address=PPPoE_Pool use-compression=yes use-vj-compression=yes use-encryption=yes change-tcp-mss=no only-one=yes dns-server=202.96.128.143,202.96.128.143");
    const std::string first = p.state.output();
    // Overwriting the box proves that the 3x button really writes its own text; otherwise the
    // first result would still be there and match.
    p.state.write_output("typed over");
    p.press("按钮_PPPOE_自定义脚本生成3x");
    EXPECT_EQ(p.state.output(), first);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(PppoeServerPage, OptionalPartsStandInTheirOrderBeforeDns) {
    struct Case {
        bool rate, idle, session;
        std::string upload, download, idle_time, session_time, middle;
    };
    // Timeouts stand before the rate limit whatever the combination. Rates are the field times
    // 8000, so 50/200 gives 400000/1600000 and 1.5 gives 12000, while "abc" gives 0. A checked
    // timeout with an empty field still writes its option with no value, and values in unchecked
    // fields are ignored.
    const std::vector<Case> cases = {
        {true, false, false, "50", "200", "", "", " rate-limit=400000/1600000"},
        {false, true, true, "", "", "00:05:00", "1d 00:00:00",
         " idle-timeout=00:05:00 session-timeout=\"1d 00:00:00\""},  // a blank: quoted
        {true, true, true, " 1.5 ", "abc", " 00:00:00 ", "00:00:00",
         " idle-timeout=00:00:00 session-timeout=00:00:00 rate-limit=12000/0"},
        {false, false, true, "50", "200", "", "", " session-timeout="},
        {false, true, false, "50", "200", "", "", " idle-timeout="},
    };
    for (const Case& c : cases) {
        PageFixture p("pppoe_server");
        p.state.set_checked("rate_limit_on", c.rate);
        p.state.set_checked("idle_timeout_on", c.idle);
        p.state.set_checked("session_timeout_on", c.session);
        // Both boxes are set away from their defaults, which turns the yes and no of these two
        // options around and shows that each follows its own box.
        p.state.set_checked("use_encryption", false);
        p.state.set_checked("change_tcp_mss", true);
        p.set("client_upload", c.upload);
        p.set("client_download", c.download);
        p.set("idle_timeout", c.idle_time);
        p.set("session_timeout", c.session_time);
        p.press("按钮_PPPOE_自定义脚本生成2x");
        const std::string& out = p.state.output();
        // The profile command is the last line and has no CR LF after it, so everything behind the
        // last separator is that command.
        EXPECT_EQ(out.substr(out.rfind("\r\n") + 2),
                  "/ ppp profile add name=\"PPPoE_Profile\" local-address=10.10.10.1 remote-address=PPPoE_Pool "
                  "use-compression=yes use-vj-compression=yes use-encryption=no change-tcp-mss=yes only-one=yes" +
                      c.middle + " dns-server=202.96.128.143,202.96.128.143")
            << c.middle;
    }
}

TEST(PppoeServerPage, EmptyFieldsGoInAsEmptyValues) {
    PageFixture p("pppoe_server");
    // Blanks count as empty here: they are trimmed away and the option is written with nothing
    // after its equals sign, neither quotes nor a default.
    for (const char* key : {"service_name", "pool_name", "pool_range", "primary_dns"}) p.set(key, "  ");
    p.press("按钮_PPPOE_自定义脚本生成2x");
    // The comparison stops before only-one; the DNS part behind it is checked separately, where an
    // empty first server leaves the comma in place.
    EXPECT_EQ(p.state.output().substr(0, p.state.output().find("only-one")),
              "/ ip pool add name= ranges=\r\n"
              "/ interface pppoe-server server add service-name= interface=ether1 one-session-per-host=yes disabled=no\r\n"
              "/ ppp profile add name=\"PPPoE_Profile\" local-address=10.10.10.1 remote-address= use-compression=yes "
              "use-vj-compression=yes use-encryption=yes change-tcp-mss=no ");
    EXPECT_NE(p.state.output().find(" dns-server=,202.96.128.143"), std::string::npos);
}

TEST(PppoeServerPage, CurrentFamiliesInTodaysForms) {
    const std::string pool_and_server =
        "/ip pool add name=PPPoE_Pool ranges=10.10.10.2-10.10.10.254\r\n"
        "/interface pppoe-server server add service-name=PPPoE_Server interface=ether1 one-session-per-host=yes "
        "disabled=no\r\n";
    const std::string profile = "/ppp profile add name=PPPoE_Profile local-address=10.10.10.1 remote-address=PPPoE_Pool";
    const std::string dns = " dns-server=202.96.128.143,202.96.128.143";
    // The install scripts masquerade the LAN only: the pool gets its own.
    const std::string pool_nat = "\r\n/ip firewall nat add chain=srcnat src-address=10.10.10.2-10.10.10.254 action=masquerade";
    // The options are the one part that differs between the two families in this test, so the rest
    // of the expected text is shared.
    struct Case {
        std::string button, options;
    };
    // The 7 family has no use-vj-compression; the 6 family still has it.
    const std::vector<Case> cases = {
        {"按钮_PPPOE_自定义脚本生成6x",
         " use-compression=yes use-vj-compression=yes use-encryption=yes change-tcp-mss=no only-one=yes"},
        {"按钮_PPPOE_自定义脚本生成7x", " use-compression=yes use-encryption=yes change-tcp-mss=no only-one=yes"},
    };
    for (const auto& c : cases) {
        PageFixture p("pppoe_server");
        p.press(c.button);
        EXPECT_EQ(p.state.output(), pool_and_server + profile + c.options + dns + pool_nat) << c.button;
        p.state.set_checked("use_vj_compression", false);
        p.state.set_checked("rate_limit_on", true);
        p.press(c.button);
        // The check starts at only-one, behind the compression options, so the same ending fits
        // both families although one of them does not write use-vj-compression. The default client
        // rates give 800000, which is 100 times 8000.
        EXPECT_TRUE(p.state.output().ends_with(" only-one=yes rate-limit=800000/800000" + dns + pool_nat))
            << p.state.output();
    }
}

TEST(PppoeServerPage, AwkwardValuesStayInsideTheirCommand) {
    // One old and one current button are tried because they build their commands in different
    // forms but have to quote alike.
    for (const char* button : {"按钮_PPPOE_自定义脚本生成2x", "按钮_PPPOE_自定义脚本生成7x"}) {
        PageFixture p("pppoe_server");
        p.set("service_name", "cafe net;/system reset");
        p.set("profile_name", "gold \"vip\"");
        p.press(button);
        const auto lines = orvex::text::split(p.state.output(), "\r\n");
        // The 7x script has a fourth line for the NAT rule. The count must hold before lines[1]
        // and lines[2] are read, so it is an ASSERT.
        ASSERT_EQ(lines.size(), std::string(button).ends_with("7x") ? 4u : 3u);
        EXPECT_NE(lines[1].find(" service-name=\"cafe net;/system reset\" interface=ether1 "), std::string::npos)
            << lines[1];
        // Quotes inside the value are escaped as well, since a bare one would close the value
        // early.
        EXPECT_NE(lines[2].find(" name=\"gold \\\"vip\\\"\" local-address="), std::string::npos) << lines[2];
    }
}

// The name and the password stand in quotes even when plain, while the profile is left bare.
// Blanks around the typed name and profile are trimmed before they are written.
TEST(PppoeAccountPage, SingleAccountDefaultsBothButtons) {
    PageFixture p("pppoe_accounts");
    p.press("按钮_tcp_自定义脚本生成2x16");
    EXPECT_EQ(p.state.output(),
              "/ ppp secret add name=\"VELMORA\" password=\"QUARTZ59.LMN\" service=pppoe profile=PPPoE_Profile");
    p.set("user_name", " user1 ");
    p.set("profile", " gold ");
    p.press("按钮_tcp_自定义脚本生成2x15");
    EXPECT_EQ(p.state.output(),
              "/ ppp secret add name=\"user1\" password=\"QUARTZ59.LMN\" service=pppoe profile=gold");
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(PppoeAccountPage, MacChecksLookAtTheTextAsTyped) {
    struct Case {
        bool bind;
        std::string mac, message, caller_id;
    };
    // The refusals compare the untrimmed text, and trimming comes later. Three blanks are
    // therefore not "empty" and yield a bare caller-id=, and the placeholder with one trailing
    // blank passes and is written without it. With the box off the field is not looked at, so
    // neither refusal applies and no caller-id is written.
    const std::vector<Case> cases = {
        {true, "", "绑定的MAC不能为不能为空!", ""},
        {true, "00-00-00-00-00", "绑定的MAC不能为:00-00-00-00-00", ""},
        {true, "   ", "", " caller-id="},
        {true, "00-00-00-00-00 ", "", " caller-id=00-00-00-00-00"},
        {true, " 00-1A-2B-3C-4D-5E ", "", " caller-id=00-1A-2B-3C-4D-5E"},
        {false, "", "", ""},
        {false, "00-00-00-00-00", "", ""},
        {false, "00-1A-2B-3C-4D-5E", "", ""},
    };
    for (const Case& c : cases) {
        PageFixture p("pppoe_accounts");
        // This marker tells a refusal, which must leave the box alone, from a press that wrote a
        // script.
        p.state.write_output("before");
        p.state.set_checked("bind_mac", c.bind);
        p.set("mac", c.mac);
        p.press("按钮_tcp_自定义脚本生成2x16");
        if (!c.message.empty()) {
            ASSERT_EQ(p.dialogs.shown.size(), 1u) << c.mac;
            EXPECT_EQ(p.dialogs.shown[0].text, c.message);
            EXPECT_EQ(p.dialogs.shown[0].title, "信息：");
            EXPECT_EQ(p.dialogs.shown[0].kind, orvex::MessageBox::Kind::standard);
            EXPECT_EQ(p.state.output(), "before");
        } else {
            EXPECT_TRUE(p.dialogs.shown.empty()) << c.mac;
            EXPECT_EQ(p.state.output(), "/ ppp secret add name=\"VELMORA\" password=\"QUARTZ59.LMN\" service=pppoe" +
                                            c.caller_id + " profile=PPPoE_Profile");
        }
    }
}

TEST(PppoeAccountPage, TodaysFamiliesWriteTheMenuInFullWordsAndTheMacWithColons) {
    PageFixture p("pppoe_accounts");
    p.state.set_checked("bind_mac", true);
    // Both spellings of one address must give the same caller-id, so hyphens are turned into
    // colons here. The older button in the test above keeps the hyphens.
    for (const char* mac : {"00:1A:2B:3C:4D:5E", "00-1A-2B-3C-4D-5E"})
        for (const char* button : {"按钮_添加PPPOE帐号_生成6x", "按钮_添加PPPOE帐号_生成7x"}) {
            p.set("mac", mac);
            // Reset before each press, because all four expected texts are equal and a button that
            // did nothing would otherwise pass on the previous result.
            p.state.write_output("before");
            p.press(button);
            EXPECT_EQ(p.state.output(),
                      "/ppp secret add name=\"VELMORA\" password=\"QUARTZ59.LMN\" service=pppoe "
                      "caller-id=00:1A:2B:3C:4D:5E profile=PPPoE_Profile")
                << button << " " << mac;
        }
    p.set("mac", "00-00-00-00-00");  // the MAC checks hold for every family
    p.state.write_output("before");
    p.press("按钮_添加PPPOE帐号_生成7x");
    ASSERT_EQ(p.dialogs.shown.size(), 1u);
    EXPECT_EQ(p.state.output(), "before");
}

TEST(PppoeAccountPage, AwkwardValuesStayOneValueInEveryFamily) {
    struct Case {
        const char* button;
        const char* menu;
    };
    for (const Case& c : {Case{"按钮_tcp_自定义脚本生成2x16", "/ ppp secret add"},
                          Case{"按钮_添加PPPOE帐号_生成7x", "/ppp secret add"}}) {
        PageFixture p("pppoe_accounts");
        p.set("user_name", "a b");
        // Holds the characters that need a backslash inside quotes, namely the quote, '$', '?' and
        // the backslash itself, along with a semicolon, which the quotes alone keep inside the
        // value.
        p.set("user_password", "p;w\"d$1?\\");
        p.set("profile", "gold; /system reset-configuration");
        p.state.set_checked("bind_mac", true);
        // Not a complete address on purpose: the blank forces quotes, and the text has no hyphens,
        // so both families write it the same way.
        p.set("mac", "00:1A 2B");
        p.press(c.button);
        EXPECT_EQ(p.state.output(), std::string(c.menu) +
                                        " name=\"a b\" password=\"p;w\\\"d\\$1\\?\\\\\" service=pppoe "
                                        "caller-id=\"00:1A 2B\" profile=\"gold; /system reset-configuration\"")
            << c.button;
    }
}

TEST(PppoeAccountBatch, TodaysFamiliesDrawTheSameBatchUnderTheFullMenuWords) {
    BatchPage p;
    p.batch();
    std::string expected = p.state.output();
    // The replaced menu has no blank after its slash and so is not found again, which ends the
    // loop. 16 is the length of the old menu text.
    for (std::size_t at; (at = expected.find("/ ppp secret add")) != std::string::npos;)
        expected.replace(at, 16, "/ppp secret add");
    for (const char* button : {"按钮_添加PPPOE帐号_自定义脚本生成6x", "按钮_添加PPPOE帐号_自定义脚本生成7x"}) {
        // Pressing on the same page gives comparable text because the draws start over from the
        // seed at each press.
        p.press(button);
        EXPECT_EQ(p.state.output(), expected) << button;
    }
    EXPECT_EQ(lines_of(expected).size(), 10u);
}

// Calls the generator directly, since the expected text depends on which item each draw picks.
// Prefix, drawn items and suffix form one quoted name, and each of them must be escaped.
TEST(PppoeAccountBatch, AwkwardPrefixItemsAndProfileAreEscaped) {
    orvex::gen::BatchFields f;
    f.prefix = "a\"b ";
    f.suffix = "$";
    f.batch_profile = "my profile";
    f.account_length = "2";
    f.password_length = "1";
    f.batch_count = "1";
    f.boxes = {true, false, false, true};
    f.account_digits = ";,?";
    f.password_letters = "\\";
    std::uint32_t next = 0;
    // Counts up from 0: the first two draws take ";" and then "?" from the two account items, and
    // the third takes the single backslash for the password. The name reads a"b ;?$ before its
    // quote, '?' and '$' are escaped.
    const orvex::gen::Draw counting = [&](std::uint32_t n) { return next++ % n; };
    EXPECT_EQ(orvex::gen::account_batch(f, orvex::gen::Family::v7, counting),
              "/ppp secret add name=\"a\\\"b ;\\?\\$\" password=\"\\\\\" service=pppoe "
              "profile=\"my profile\"\r\n");
}

TEST(PppoeAccountBatch, DrawsAccountThenPasswordWholeItemsInOrder) {
    // A draw that counts up shows which pool each draw comes from and in what order.
    std::uint32_t next = 0;
    std::vector<std::uint32_t> sizes;
    const orvex::gen::Draw counting = [&](std::uint32_t n) {
        // Recording the pool size of each draw tells account draws from password draws and shows
        // that unchosen lists are not part of the pool.
        sizes.push_back(n);
        return next++ % n;
    };
    // The account pool has three items, "12", the empty one and "AB"; the password pool has two,
    // "x" and " y". The blank before y is kept, so list items are not trimmed.
    orvex::gen::BatchFields f;
    f.prefix = "P-";
    f.suffix = "@r";
    f.batch_profile = "prof";
    f.account_length = "2";
    f.password_length = "3";
    f.batch_count = "2";
    f.boxes = {true, true, false, true};
    f.account_digits = "12,,";     // items "12" and ""
    f.account_letters = "AB";      // one item of two characters
    f.password_digits = "9";       // unchosen
    f.password_letters = "x, y";   // items "x" and " y"
    // Draws 0 and 1 pick "12" and the empty item, then 2, 3 and 4 modulo 2 pick x, " y" and x. For
    // the second account, 5 and 6 modulo 3 give AB and 12, then 7, 8 and 9 modulo 2 give " y", x
    // and " y". The counter runs on across accounts.
    EXPECT_EQ(orvex::gen::account_batch(f, orvex::gen::Family::v2_9, counting),
              "/ ppp secret add name=\"P-12@r\" password=\"x yx\" service=pppoe profile=prof\r\n"
              "/ ppp secret add name=\"P-AB12@r\" password=\" yx y\" service=pppoe profile=prof\r\n");
    // Two accounts of two account draws and three password draws each. The 9 list, being unchosen,
    // would have made the password pool 3.
    EXPECT_EQ(sizes, (std::vector<std::uint32_t>{3, 3, 2, 2, 2, 3, 3, 2, 2, 2}));
}

TEST(PppoeAccountBatch, DefaultsGiveTenAccountsOfCapitalsAndDigits) {
    BatchPage p;
    p.batch();
    const auto lines = lines_of(p.state.output());
    ASSERT_EQ(lines.size(), 10u);
    const std::regex capitals_and_digits("[0-9A-Z]*");
    std::string all_drawn;
    for (const std::string& line : lines) {
        const auto [account, password] = drawn_parts(line, "VELMORA", "@velmora");
        // Six and eight are the default lengths. They equal the character counts only because each
        // default list item is a single character.
        EXPECT_EQ(account.size(), 6u);
        EXPECT_EQ(password.size(), 8u);
        EXPECT_TRUE(std::regex_match(account + password, capitals_and_digits)) << line;
        all_drawn += account + password;
    }
    // 140 draws from 36 characters: both kinds show up.
    EXPECT_NE(all_drawn.find_first_of("0123456789"), std::string::npos);
    EXPECT_NE(all_drawn.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    EXPECT_TRUE(p.dialogs.shown.empty());
}

// The seed, not the number of presses or the button, decides the batch. A second page with seed 43
// shows that the seed really reaches the draws.
TEST(PppoeAccountBatch, AFixedSeedRepeatsTheBatchAtEveryPress) {
    BatchPage p;
    p.batch();
    const std::string first = p.state.output();
    p.press("按钮_添加PPPOE帐号_自定义脚本生成3x");
    EXPECT_EQ(p.state.output(), first);

    PageFixture other("pppoe_accounts", {2010, 2, 5}, 43);
    other.state.set_checked("export_log", false);
    other.press("按钮_添加PPPOE帐号_自定义脚本生成2x");
    EXPECT_NE(other.state.output(), first);
}

// The length counts items and not characters, so three draws from two-character items give six
// characters. The fixed seed makes sure the check that both items turn up cannot fail by chance.
TEST(PppoeAccountBatch, MultiCharacterItemsAreDrawnWhole) {
    BatchPage p;
    p.set_boxes(true, false, true, true);
    p.set("account_digits", "12,34");
    p.set("account_length", "3");
    p.set("batch_count", "20");
    p.batch();
    const auto lines = lines_of(p.state.output());
    ASSERT_EQ(lines.size(), 20u);
    bool saw_12 = false, saw_34 = false;
    for (const std::string& line : lines) {
        const std::string account = drawn_parts(line, "VELMORA", "@velmora").first;
        EXPECT_TRUE(std::regex_match(account, std::regex("(12|34){3}"))) << account;
        saw_12 |= account.find("12") != std::string::npos;
        saw_34 |= account.find("34") != std::string::npos;
    }
    EXPECT_TRUE(saw_12 && saw_34);
}

// With the same-as-account box on, the password takes its length from the account, so the 2 typed
// for it is ignored. It still draws from the password lists and is not a copy of the account name.
// The boxes left unchecked at the start are checked by the press, without a message.
TEST(PppoeAccountBatch, SameAsAccountDrawsAccountLengthFromBothPasswordLists) {
    BatchPage p;
    p.set_boxes(true, false, false, false);
    p.state.set_checked("same_as_account", true);
    p.set("password_digits", "7");
    p.set("password_letters", "z");
    p.set("password_length", "2");
    p.set("account_length", "6");
    p.set("batch_count", "15");
    p.batch();
    EXPECT_TRUE(p.dialogs.shown.empty());
    EXPECT_EQ(p.boxes(), (std::vector<bool>{true, true, true, true}));
    std::string passwords;
    for (const std::string& line : lines_of(p.state.output())) {
        const auto [account, password] = drawn_parts(line, "VELMORA", "@velmora");
        EXPECT_EQ(account.size(), 6u);
        // Six characters from "7" and "z" prove both points: a length of 2 or a draw from the
        // account lists would not match.
        EXPECT_TRUE(std::regex_match(password, std::regex("[7z]{6}"))) << password;
        passwords += password;
    }
    EXPECT_NE(passwords.find('7'), std::string::npos);
    EXPECT_NE(passwords.find('z'), std::string::npos);
}

TEST(PppoeAccountBatch, CountsAndLengthsAreReadAsIntegers) {
    struct Case {
        std::string count;
        std::size_t lines;
    };
    // Reading stops at the first character that does not belong to the integer, so "2.9" gives 2
    // and "4x" gives 4, while text without a leading number gives 0. Zero accounts is a valid
    // batch that empties the box.
    for (const Case& c : std::vector<Case>{{"0", 0}, {"abc", 0}, {"", 0}, {"2.9", 2},
                                          {" 3 ", 3}, {"4x", 4}}) {
        BatchPage p;
        p.state.write_output("old content");
        p.set("batch_count", c.count);
        p.batch();
        EXPECT_EQ(lines_of(p.state.output()).size(), c.lines) << c.count;
        // Matters for the zero counts, where the previous text has to go although no line replaces
        // it.
        EXPECT_EQ(p.state.output().find("old"), std::string::npos);
    }

    // A negative count is no count: refused, the output box kept.
    BatchPage refused;
    refused.state.write_output("old content");
    refused.set("batch_count", "-3");
    refused.batch();
    EXPECT_EQ(refused.state.output(), "old content");
    ASSERT_EQ(refused.dialogs.shown.size(), 1u);
    EXPECT_EQ(refused.dialogs.shown[0].text, "\"此次生成帐号数量\"不能是负数。");

    BatchPage p;
    p.set("account_length", "0");
    // A negative length, unlike a negative count, is not refused and acts as 0, which leaves the
    // password empty.
    p.set("password_length", "-2");
    p.set("batch_count", "1");
    p.batch();
    EXPECT_EQ(p.state.output(),
              "/ ppp secret add name=\"VELMORA@velmora\" password=\"\" service=pppoe profile=PPPoE_Profile\r\n");

    // Goes on with the same page, so the count of 1 and the password length of -2 still hold.
    // Without prefix and suffix the name is just the one character that "1.7" asks for.
    p.state.set_checked("use_prefix", false);
    p.state.set_checked("use_suffix", false);
    p.set("account_length", "1.7");
    p.set("batch_profile", " vip ");
    p.batch();
    const std::string line = lines_of(p.state.output()).at(0);
    EXPECT_TRUE(std::regex_match(
        line, std::regex(R"(/ ppp secret add name="[0-9A-Z]" password="" service=pppoe profile=vip)")))
        << line;
}

TEST(PppoeAccountBatch, ListBoxCorrectionsShowTheMessageOnceAndStayChecked) {
    struct Row {
        std::vector<bool> before, after;
        bool message;
    };
    // Boxes are in set_boxes order. An account side with nothing checked gets letters. A password
    // side with nothing checked follows the account: digits if only digits are checked there,
    // otherwise letters. Account digits alone therefore add password digits, but both account
    // boxes add password letters only. A side that already has a box checked is left as it is.
    const std::vector<Row> rows = {
        {{false, false, false, false}, {false, true, false, true}, true},
        {{true, false, false, false}, {true, false, true, false}, true},
        {{false, true, false, false}, {false, true, false, true}, true},
        {{true, true, false, false}, {true, true, false, true}, true},
        {{false, false, true, true}, {false, true, true, true}, true},
        {{false, false, false, true}, {false, true, false, true}, true},
        {{false, false, true, false}, {false, true, true, true}, true},
        {{true, false, false, true}, {true, false, false, true}, false},
        {{false, true, true, false}, {false, true, true, false}, false},
    };
    for (const Row& r : rows) {
        // A fresh page for each row, because corrections stay in the boxes and shown dialogs add
        // up.
        BatchPage p;
        p.set_boxes(r.before[0], r.before[1], r.before[2], r.before[3]);
        p.batch();
        EXPECT_EQ(p.boxes(), r.after);
        if (r.message) {
            ASSERT_EQ(p.dialogs.shown.size(), 1u);
            EXPECT_EQ(p.dialogs.shown[0].text, "必须选择帐号和密码各一项!\r\n否则无法生成!!");
            EXPECT_EQ(p.dialogs.shown[0].title, "信息：");
            EXPECT_EQ(p.dialogs.shown[0].style, orvex::style::ok);
        } else {
            EXPECT_TRUE(p.dialogs.shown.empty());
        }
        // Holds for the corrected rows too: the message informs, and the batch is still made with
        // the new boxes.
        EXPECT_EQ(lines_of(p.state.output()).size(), 10u);
    }
}

TEST(PppoeAccountBatch, NoListChosenGivesLettersOnly) {
    BatchPage p;
    p.set_boxes(false, false, false, false);
    p.batch();
    for (const std::string& line : lines_of(p.state.output())) {
        const auto [account, password] = drawn_parts(line, "VELMORA", "@velmora");
        // Fourteen is six account and eight password characters. No digit may appear, as the
        // correction checks just the letters on both sides.
        EXPECT_TRUE(std::regex_match(account + password, std::regex("[A-Z]{14}"))) << line;
    }
    p.batch();  // the boxes stay corrected: no second message
    EXPECT_EQ(p.dialogs.shown.size(), 1u);
}

TEST(PppoeAccountBatch, AChosenEmptyListRefusesTheBatch) {
    struct Case {
        std::string key;
        bool same_as_account;
        std::string named;
    };
    // In the last case the same-as-account box brings in both password lists, so the empty letters
    // list counts as chosen. The third value is the label the message must name, so that the user
    // knows which list to fill.
    for (const Case& c : std::vector<Case>{{"account_digits", false, "帐号中添加数字"},
                                           {"account_letters", false, "帐号中添加字母"},
                                           {"password_digits", false, "密码中添加数字"},
                                           {"password_letters", true, "密码中添字母"}}) {
        BatchPage p;
        p.state.set_checked("same_as_account", c.same_as_account);
        p.state.write_output("kept");
        // Blanks alone count as an empty list, unlike a list made of commas, which has items.
        p.set(c.key, "  ");
        p.batch();
        ASSERT_EQ(p.dialogs.shown.size(), 1u) << c.key;
        EXPECT_EQ(p.dialogs.shown[0].text,
                  "\"" + c.named + "\"已选择,但它的字符列表为空!\r\n请填写将被随机读取的字符(用逗号隔开)或取消此项后再生成!");
        EXPECT_EQ(p.state.output(), "kept");
    }
}

TEST(PppoeAccountBatch, AnEmptyListIsFineWhenNothingIsDrawnFromIt) {
    struct Case {
        std::string key, length_key, length;
        bool checked;
    };
    // Four ways for an empty list to stay unused: an account length of 0, a password length that
    // reads as 0, an unchecked box, and a batch of no accounts. The refusal thus depends on
    // whether a draw would happen and not on the field alone.
    for (const Case& c : std::vector<Case>{{"account_digits", "account_length", "0", true},
                                           {"password_letters", "password_length", "abc", true},
                                           {"account_letters", "batch_count", "10", false},
                                           {"password_digits", "batch_count", "0", true}}) {
        BatchPage p;
        p.set(c.key, "");
        // The box belonging to a list is keyed by the list's name with "_on" added.
        p.state.set_checked(c.key + "_on", c.checked);
        p.set(c.length_key, c.length);
        p.batch();
        EXPECT_TRUE(p.dialogs.shown.empty()) << c.key;
    }
    // A list of separators only has empty items: drawn, they add nothing.
    BatchPage p;
    p.set_boxes(true, false, true, false);
    p.set("account_digits", ",,");
    p.set("batch_count", "1");
    p.batch();
    EXPECT_TRUE(p.dialogs.shown.empty());
    // Six draws of an empty item leave nothing between prefix and suffix, so the name is just
    // those two.
    EXPECT_EQ(drawn_parts(lines_of(p.state.output()).at(0), "VELMORA", "@velmora").first, "");
}

// Uses the plain fixture because BatchPage turns the log export off, and this test needs the file
// that a batch press writes.
TEST(PppoeAccountBatch, TodaysFamiliesBatchGoesToTheAccountLogAsShown) {
    namespace fs = std::filesystem;
    // The clock count in the name keeps runs apart, so a log left by an earlier run is not read as
    // this one's.
    const fs::path run_dir = fs::temp_directory_path() / ("orvex-pppoe-7x-log-" +
                             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::remove_all(run_dir);
    fs::create_directories(run_dir);
    PageFixture p("pppoe_accounts");
    // Has to be set before the press, since the log is written below this directory during the
    // press.
    p.env.run_directory = run_dir.string();
    p.press("按钮_添加PPPOE帐号_自定义脚本生成7x");
    // Opened in binary mode so that CR LF reaches the comparison unchanged on platforms that
    // translate line ends.
    std::ifstream in(run_dir / "log" / "log.TXT", std::ios::binary);
    std::ostringstream logged;
    logged << in.rdbuf();
    EXPECT_EQ(logged.str(), p.state.output());  // plain ASCII: the same bytes in GBK
    EXPECT_EQ(p.state.output().substr(0, 16), "/ppp secret add ");
    std::error_code ignored;
    // The error_code form reports a failed removal there instead of throwing, so cleaning up
    // cannot fail the test.
    fs::remove_all(run_dir, ignored);
}
