#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/check.h"
#include "checker/command_tree.h"
#include "checker/tokenizer.h"

using namespace orvex::checker;

namespace {

std::vector<std::string> problems_of(const std::string& script, Releases releases = tree::all_releases()) {
    std::vector<std::string> lines;
    for (const Problem& p : check_script(script, releases)) lines.push_back(problem_line(p));
    return lines;
}

struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> problems;  // empty: must pass
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"menu path, command, arguments", "/ip firewall mangle add chain=prerouting action=mark-connection new-connection-mark=a\n", {}},
        {"slashes in the path", "/ip/firewall/mangle/add chain=prerouting\r\n", {}},
        {"old blank after the slash", "/ ip address add address=10.0.0.1/24 interface=ether2\r\n", {}},
        {"comments and blank lines", "# a comment\n\n   # indented\n/system identity set name=r1\n", {}},
        {"path line sets the menu", "/ip address\nadd address=10.0.0.1/24 interface=ether1\nprint detail\n", {}},
        {"path line inside a block stays there", "{\n/ip address\n}\nadd address=1.1.1.1\n",
         {"4: unknown command \"add\" in \"/\""}},
        {"dot dot goes up", "/ip firewall filter\n.. mangle add chain=forward\n", {}},
        {"continuation", "/ip route add dst-address=1.0.0.0/8 \\\n    gateway=10.0.0.1 \\\r\n    distance=1\n", {}},
        {"script commands", ":global g 1\n:local x [/system resource get version]\n:set g ($g + 1)\n:delay 1s\n"
                            ":put \"v $x\"\n:log info \"done\"\n", {}},
        {"for, foreach, if, do with bodies",
         ":for i from=1 to=9 do={ :put $i }\n"
         ":foreach i in=[/interface find where name~\"ether\" and !disabled] do={\n  :put [/interface get $i name]\n}\n"
         ":if ([:len $x] > 0) do={ :put 1 } else={ :put 2 }\n"
         ":do { /ip route remove [find comment=\"x\"] } on-error={ :log warning \"failed\" }\n", {}},
        {"find with read-only property", "/interface ethernet set [find default-name=ether1] name=wan\n", {}},
        {"escapes", ":put \"\\\"a\\\" \\\\ \\$x \\? \\r\\n\\t \\4F \\_\"\n", {}},
        {"substitution inside a quoted value", ":put \"name $[/system identity get name]\"\n", {}},
        {"values quoted with blanks and semicolons", "/ip firewall filter add chain=forward comment=\"a b;\\\"c\"\n", {}},
        {"statements joined by ;", "/ip dns set servers=1.1.1.1; /system identity print\n", {}},

        {"unknown menu", "\n\n/ip firwall mangle add chain=x\n", {"3: unknown menu \"/ip firwall\""}},
        {"unknown menu alone", "/ip firwall\n", {"1: unknown menu \"/ip firwall\""}},
        {"unknown menu in a slashed path", "/ip/firwall/mangle/add chain=x\n", {"1: unknown menu \"/ip firwall\""}},
        {"unknown command", "/ip address\n\n\n\n\n\nad address=1.1.1.1/24\n",
         {"7: unknown command \"ad\" in \"/ip address\""}},
        {"unknown command after an absolute path", "/system reset\n", {"1: unknown command \"reset\" in \"/system\""}},
        {"unknown argument", "/ip route add gateway=1.1.1.1 foo=1\n",
         {"1: unknown argument \"foo\" for \"/ip route add\""}},
        {"unknown bare word", "/ip route add gateway=1.1.1.1 static\n",
         {"1: unknown argument \"static\" for \"/ip route add\""}},
        {"argument of another command", "/ip dns set primary-dns=1.1.1.1\n",
         {"1: unknown argument \"primary-dns\" for \"/ip dns set\""}},
        {"route split over two lines", "/ip route add dst-address=1.0.0.0/8\ngateway=10.0.0.1 distance=1\n",
         {"2: unknown command \"gateway=10.0.0.1\" in \"/\""}},
        {"route split after a path line", "/ip route\nadd dst-address=1.0.0.0/8\n10.0.0.1\n",
         {"3: unknown command \"10.0.0.1\" in \"/ip route\""}},
        {"open quote", "/system identity set name=\"r1\n/ip address print\n", {"1: quote left open"}},
        {"open quote inside brackets", ":put [/system identity get \"name]\n", {"1: quote left open"}},
        {"open bracket", ":put [/system identity get name\n", {"1: \"[\" left open"}},
        {"unmatched bracket", ":put 1]\n", {"1: unmatched \"]\""}},
        {"unknown escape", ":put \"a\\qb\"\n", {"1: unknown escape \"\\q\" in a quoted value"}},
        {"problem inside a for body", ":for i from=1 to=9 do={\n  :put $i\n  /ip route add gatway=1.1.1.1\n}\n",
         {"3: unknown argument \"gatway\" for \"/ip route add\""}},
        {"problem inside find", "/ip route set [find dst-adress=1.0.0.0/8] gateway=1.1.1.1\n",
         {"1: unknown property \"dst-adress\" in \"/ip route find\""}},
        {"problem inside a substitution", ":local v [/system resource get version]\n:local w [/system resourc get version]\n",
         {"2: unknown menu \"/system resourc\""}},
        {"old for form", ":for i from 1 to 9 do={ :put $i }\n", {"1: unexpected value \"from\" for \":for\""}},
        {"variable name with a dash", ":put $new-address\n",
         {"1: variable \"$new-address\" has \"-\" in its name: use letters and digits only"}},
        {"unknown script command", ":putt 1\n", {"1: unknown command \":putt\""}},
        {"too many unnamed values", "/ip address remove 0 1\n",
         {"1: unexpected value \"1\" for \"/ip address remove\""}},
        {"problems in line order", "/ip route add foo=1\n/ip firwall filter print\n",
         {"1: unknown argument \"foo\" for \"/ip route add\"", "2: unknown menu \"/ip firwall\""}},
    };
    return all;
}

}  // namespace

TEST(ScriptCheck, ReportsExactlyTheProblemsOfEachScript) {
    for (const Case& c : cases()) EXPECT_EQ(problems_of(c.script), c.problems) << c.what << "\n" << c.script;
}

TEST(ScriptCheck, NamesTheReleaseWhenOnlyOneTreeLacksAName) {
    // tos= is new in 7.24; suppress-hw-offload= is gone from it.
    const std::string script =
        "/ip firewall filter add chain=forward tos=x\n/ip route add gateway=1.1.1.1 suppress-hw-offload=yes\n";
    EXPECT_EQ(problems_of(script), (std::vector<std::string>{
                                       "1: unknown argument \"tos\" for \"/ip firewall filter add\" (7.20.8)",
                                       "2: unknown argument \"suppress-hw-offload\" for \"/ip route add\" (7.24)"}));
    EXPECT_EQ(problems_of(script, *tree::release("7.24")),
              std::vector<std::string>{"2: unknown argument \"suppress-hw-offload\" for \"/ip route add\""});
    EXPECT_EQ(problems_of(script, *tree::release("7.20.8")),
              std::vector<std::string>{"1: unknown argument \"tos\" for \"/ip firewall filter add\""});
    // A menu of one release only: reported once, and nothing under it for the other.
    EXPECT_EQ(problems_of("/ip reverse-proxy print foo\n"),
              (std::vector<std::string>{"1: unknown menu \"/ip reverse-proxy\" (7.20.8)",
                                        "1: unknown argument \"foo\" for \"/ip reverse-proxy print\" (7.24)"}));
}

TEST(CommandTree, KnowsBothReleasesAndTheirNames) {
    EXPECT_EQ(tree::release_label(tree::all_releases()), "7.20.8, 7.24");
    EXPECT_EQ(tree::newest_release(), *tree::release("7.24"));
    EXPECT_FALSE(tree::release("7.25"));
    const auto ip = tree::child(tree::root, "ip");
    ASSERT_TRUE(ip);
    EXPECT_EQ(tree::kind(*ip), NodeKind::menu);
    const auto add = tree::child(*tree::child(*ip, "route"), "add");
    ASSERT_TRUE(add);
    EXPECT_EQ(tree::kind(*add), NodeKind::command);
    EXPECT_EQ(tree::kind(*tree::child(*add, "gateway")), NodeKind::argument);
    EXPECT_FALSE(tree::child(*add, "routing-mark"));
    EXPECT_EQ(tree::argument_anywhere("gateway"), tree::all_releases());
    EXPECT_EQ(tree::argument_anywhere("no-such-name"), 0);
    // Every child list is sorted, or lookups would miss names.
    const auto [first, last] = tree::children(tree::root);
    for (auto n = first + 1; n < last; ++n) EXPECT_LT(tree::name(n - 1), tree::name(n));
}

TEST(Tokenizer, CountsPhysicalLinesThroughContinuationsAndBrackets) {
    std::vector<Problem> problems;
    Tokenizer tokens(":put 1; :put 2\n/a b=\"x\\\n y\" \\\n c=[d\ne]\n\n  f {\n g }\n", 1, problems);
    std::vector<std::pair<int, std::size_t>> seen;  // line, words
    Statement s;
    while (tokens.next(s)) seen.push_back({s.line, s.tokens.size()});
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::size_t>>{{1, 2}, {1, 2}, {2, 3}, {7, 2}}));
    EXPECT_TRUE(problems.empty());
}

TEST(Tokenizer, RecordsBracketedPartsWithTheirLines) {
    std::vector<Problem> problems;
    Tokenizer tokens("a x=[b] y=\"$[c]\" do={\n d\n} (e)\n", 1, problems);
    Statement s;
    ASSERT_TRUE(tokens.next(s));
    ASSERT_EQ(s.tokens.size(), 5u);
    EXPECT_EQ(s.tokens[1].nested.front().inner, "b");
    EXPECT_EQ(s.tokens[2].nested.front().inner, "c");
    EXPECT_EQ(s.tokens[3].nested.front().open, '{');
    EXPECT_EQ(s.tokens[3].nested.front().inner, "\n d\n");
    EXPECT_EQ(s.tokens[4].nested.front().line, 3);
}

// Words are scanned many bytes at a time: wherever in such a block a word or
// a quoted value ends, and whatever lets the scan stop early without ending
// it, the words come out the same, up to the last byte of the text.
TEST(Tokenizer, WordsEndAtTheSameByteWhereverItFalls) {
    struct Case {
        std::string before, after;  // around a run of plain bytes
        std::vector<std::vector<std::string>> statements;  // words, "*" for the run
    };
    const std::vector<Case> cases = {
        {"", " b", {{"*", "b"}}},
        {"", "\tb", {{"*", "b"}}},
        {"", "\r\nb", {{"*"}, {"b"}}},
        {"", "\nb", {{"*"}, {"b"}}},
        {"", ";b", {{"*"}, {"b"}}},
        {"", " \\\r\n b", {{"*", "b"}}},
        {"", "", {{"*"}}},
        {"", "!#|\xC3\xA9~", {{"*!#|\xC3\xA9~"}}},
        {"", "[x] y", {{"*[x]", "y"}}},
        {"", "{x}y", {{"*{x}y"}}},
        {"v=\"", "\" w", {{"v=\"*\"", "w"}}},
        {"v=\"", "$x\" w", {{"v=\"*$x\"", "w"}}},
        {"v=\"", "\\n\\\"\" w", {{"v=\"*\\n\\\"\"", "w"}}},
        {"v=\"", "\nx\"", {{"v=\"*\nx\""}}},
    };
    for (const Case& c : cases) {
        for (std::size_t n = 1; n <= 40; ++n) {
            const std::string run(n, 'a');
            std::vector<Problem> problems;
            const std::string text = c.before + run + c.after;
            Tokenizer tokens(text, 1, problems);
            std::vector<std::vector<std::string>> seen;
            Statement s;
            while (tokens.next(s)) {
                seen.emplace_back();
                for (const Token& t : s.tokens) seen.back().emplace_back(t.text);
            }
            auto expected = c.statements;
            for (auto& words : expected)
                for (std::string& word : words)
                    if (const auto at = word.find('*'); at != std::string::npos) word.replace(at, 1, run);
            EXPECT_EQ(seen, expected) << "run of " << n << " before " << testing::PrintToString(c.after);
            EXPECT_TRUE(problems.empty()) << testing::PrintToString(c.after);
        }
    }
}

TEST(ScriptCheck, DeepNestingIsReportedNotFollowed) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const auto problems = problems_of(":put " + deep + "\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "1: brackets nested too deep to check");
}
