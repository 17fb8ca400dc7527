/*
 * Presses generator buttons on the two PCQ pages and compares the script text left in the output
 * box with text assembled here. The helpers build that expected text from the same parts a page
 * combines: queue lines, traffic monitors and switching scripts, joined in the order a family
 * uses. Rates and thresholds are passed to the helpers already converted, so the arithmetic from
 * field to script is visible in each test's arguments. A fixture keeps its field values between
 * presses, which lets one set of inputs be checked against several buttons in turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/recording.h"

using orvex::test::PageFixture;

namespace {

// Takes the rates upload first but the parents download first, following the order in which the
// lines use them, so swapped arguments would still compile. Rates are bit/s as text, and parents
// must arrive already quoted where the script needs quotes. The fifth line has no CR LF; callers
// add one or continue the script after it.
std::string queue_lines(const std::string& up_rate, const std::string& down_rate,
                        const std::string& down_parent, const std::string& up_parent) {
    // Both tree entries match the one mark all-mark. The directions differ in the queue type,
    // which classifies upload by source address and download by destination address, and in the
    // parent interface.
    return "/ queue type add name=\"PCQ-up\" kind=pcq pcq-rate=" + up_rate +
           " pcq-limit=50 pcq-classifier=src-address pcq-total-limit=2000\r\n"
           "/ queue type add name=\"PCQ-down\" kind=pcq pcq-rate=" + down_rate +
           " pcq-limit=50 pcq-classifier=dst-address pcq-total-limit=2000\r\n"
           "/ ip firewall mangle add chain=prerouting action=mark-packet new-packet-mark=all-mark passthrough=yes\r\n"
           "/ queue tree add name=\"PCQdown\" parent=" + down_parent +
           " queue=PCQ-down packet-mark=all-mark\r\n"
           "/ queue tree add name=\"PCQup\" parent=" + up_parent + " queue=PCQ-up packet-mark=all-mark";
}

// The switching scripts of the 2.9.x variant, written out in full so every
// escape and the four-blank continuation lines are checked as they stand.
const std::string switch_scripts_v2_9 =
    "/ system script\r\n"
    "add name=\"upon\" source=\":if \\(\\[ /queue tree get \\[/queue tree find \\\r\n"
    "    name=\\\"PCQup\\\"\\] disable \\]=true \\) do={/queue tree enable PCQup}\" \\\r\n"
    "    policy=ftp,reboot,read,write,policy,test,winbox,password\r\n"
    "add name=\"upoff\" source=\":if \\(\\[ /queue tree get \\[/queue tree find \\\r\n"
    "    name=\\\"PCQup\\\"\\] disable \\]=false \\) do={/queue tree disable PCQup}\" \\\r\n"
    "    policy=ftp,reboot,read,write,policy,test,winbox,password\r\n"
    "add name=\"downon\" source=\":if \\(\\[ /queue tree get \\[/queue tree find \\\r\n"
    "    name=\\\"PCQdown\\\"\\] disable \\]=true \\) do={/queue tree enable PCQdown}\" \\\r\n"
    "    policy=ftp,reboot,read,write,policy,test,winbox,password\r\n"
    "add name=\"downoff\" source=\":if \\(\\[ /queue tree get \\[/queue tree find \\\r\n"
    "    name=\\\"PCQdown\\\"\\] disable \\]=false \\) do={/queue tree disable PCQdown}\" \\\r\n"
    "    policy=ftp,reboot,read,write,policy,test,winbox,password";

// Unlike the 2.9 text, each script is one complete command with its own menu path, and brackets
// and parentheses inside source carry no backslash. Only the inner quotes stay escaped. The two
// blanks after "find" are part of the expected text, so tidying them would break the comparison.
// The last line has no CR LF, since it ends the whole output.
const std::string switch_scripts_v3 =
    "/ system script add name=\"upon\" source=\":if ([/queue tree get [/queue tree find  name=\\\"PCQup\\\"] disable ]=true ) do={/queue tree enable PCQup}\" policy=ftp,password,read,reboot,sniff,telnet,web,write,local,policy,ssh,test,winbox\r\n"
    "/ system script add name=\"upoff\" source=\":if ([/queue tree get [/queue tree find  name=\\\"PCQup\\\"] disable ]=false ) do={/queue tree disable PCQup}\" policy=ftp,password,read,reboot,sniff,telnet,web,write,local,policy,ssh,test,winbox\r\n"
    "/ system script add name=\"downon\" source=\":if ([/queue tree get [/queue tree find  name=\\\"PCQdown\\\"] disable ]=true ) do={/queue tree enable PCQdown}\" policy=ftp,password,read,reboot,sniff,telnet,web,write,local,policy,ssh,test,winbox\r\n"
    "/ system script add name=\"downoff\" source=\":if ([/queue tree get [/queue tree find  name=\\\"PCQdown\\\"] disable ]=false ) do={/queue tree disable PCQdown}\" policy=ftp,password,read,reboot,sniff,telnet,web,write,local,policy,ssh,test,winbox";

// Pair n belongs to monitor n on the page: 1 is PCQdownon, 2 PCQdownoff, 3 PCQupon and 4 PCQupoff.
// The tests fill it by position, so reordering the members would silently move values to another
// monitor. The members are text because a value may be empty or already in quotes.
struct Monitors {
    std::string if1, t1, if2, t2, if3, t3, if4, t4;
};

// The prefix covers both ways of naming the menu: empty when a menu line was written once above
// the entries, or the full path repeated on each line. Each of the four lines ends with CR LF, so
// the scripts can be appended directly.
std::string monitor_entries(const Monitors& m, const std::string& prefix) {
    return prefix + "add name=\"PCQdownon\" interface=" + m.if1 + " traffic=received trigger=above threshold=" + m.t1 +
           " on-event=downon comment=\"\" disabled=no\r\n" +
           prefix + "add name=\"PCQdownoff\" interface=" + m.if2 + " traffic=received trigger=below threshold=" + m.t2 +
           " on-event=downoff comment=\"\" disabled=no\r\n" +
           prefix + "add name=\"PCQupon\" interface=" + m.if3 + " traffic=transmitted trigger=above threshold=" + m.t3 +
           " on-event=upon comment=\"\" disabled=no\r\n" +
           prefix + "add name=\"PCQupoff\" interface=" + m.if4 + " traffic=transmitted trigger=below threshold=" + m.t4 +
           " on-event=upoff comment=\"\" disabled=no\r\n";
}

// Thresholds as the old families write them, the field value times 10000: 8 gives 80000 for
// switching on and 6 gives 60000 for switching off. Between the two figures neither trigger
// applies, so a line hovering around one value does not flip the queue back and forth.
const Monitors default_monitors{"ether1", "80000", "ether1", "60000", "ether1", "80000", "ether1", "60000"};

// The menu is entered once, so the monitor entries get an empty prefix. The separator before it is
// needed because the queue lines end without CR LF.
std::string dynamic_v2_9(const std::string& queues, const Monitors& m) {
    return queues + "\r\n/ tool traffic-monitor\r\n" + monitor_entries(m, "") + switch_scripts_v2_9;
}

// Same order of parts as for 2.9, but no menu line stands above the entries, so each carries the
// path itself.
std::string dynamic_v3(const std::string& queues, const Monitors& m) {
    return queues + "\r\n" + monitor_entries(m, "/ tool traffic-monitor ") + switch_scripts_v3;
}

// Returns a copy of the output box, so the result stays valid when a later press replaces the
// box's content.
std::string generated(PageFixture& p, const char* button) {
    p.press(button);
    return p.state.output();
}

}  // namespace

TEST(PcqDynamicPage, DefaultsInBothVariants) {
    PageFixture p("pcq_dynamic");
    // The untouched rate fields come out as 640000, which is 80 times 8000, the factor that turns
    // kilobytes per second into bit/s.
    const std::string queues = queue_lines("640000", "640000", "ether1", "ether1");
    EXPECT_EQ(generated(p, "按钮_PCQ2_生成"), dynamic_v2_9(queues, default_monitors));
    EXPECT_EQ(generated(p, "按钮_pcq3生成"), dynamic_v3(queues, default_monitors));
    EXPECT_TRUE(p.dialogs.shown.empty());
}

// Mixes fractions, surrounding blanks, empty text and non-numbers in one set of fields, then
// presses both old buttons on it. Bad numbers become 0 without a dialog, and an empty interface is
// written as an empty value instead of falling back to ether1.
TEST(PcqDynamicPage, ChangedRatesThresholdsAndInterfaces) {
    PageFixture p("pcq_dynamic");
    p.set("pcq_up", "12.5");
    p.set("pcq_down", "abc");
    p.set("pcq_interface", " ether3 ");  // the download entry only; upload stays on ether1
    p.set("monitor1_interface", "wan1");
    p.set("monitor1_threshold", "0.5");
    p.set("monitor2_interface", " wan2 ");
    p.set("monitor2_threshold", "");
    p.set("monitor3_interface", "wan3");
    p.set("monitor3_threshold", "10");
    p.set("monitor4_interface", "");
    p.set("monitor4_threshold", "x1");
    // 12.5 times 8000 gives 100000, and "abc" reads as 0. Only the third argument, the download
    // parent, follows the changed interface field.
    const std::string queues = queue_lines("100000", "0", "ether3", "ether1");
    // 0.5 times 10000 gives 5000 and 10 gives 100000, while the empty field and "x1" both give 0.
    // The blanks around wan2 are gone, and the seventh value is the emptied interface of monitor
    // 4.
    const Monitors m{"wan1", "5000", "wan2", "0", "wan3", "100000", "", "0"};
    EXPECT_EQ(generated(p, "按钮_PCQ2_生成"), dynamic_v2_9(queues, m));
    EXPECT_EQ(generated(p, "按钮_pcq3生成"), dynamic_v3(queues, m));
}

// queue_lines stops after its fifth command without a line end, so the CR LF appended here is what
// sets this page's output apart from the queue part of the dynamic page.
TEST(PcqOverallPage, FiveLinesEachEndingWithCrlf) {
    PageFixture p("pcq_overall");
    EXPECT_EQ(generated(p, "按钮_PCQ整体_生成"), queue_lines("640000", "640000", "ether1", "ether1") + "\r\n");

    // The overall page puts both tree entries on its own interface.
    p.set("pcq_total_up", "12.5");
    p.set("pcq_total_down", " 100 ");
    p.set("pcq_total_interface", " ether2 ");
    const std::string out = generated(p, "按钮_PCQ整体_生成");
    // 100 times 8000 gives 800000 once the blanks around the number are dropped. The interface is
    // passed twice, for the download and the upload parent.
    EXPECT_EQ(out, queue_lines("100000", "800000", "ether2", "ether2") + "\r\n");
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
}

namespace {

// 6.X and 7.X: upload leaves by the line's interface and download arrives by
// it, each with its own mark, and both tree entries hang on the global queue.
std::string current_queue_lines(const std::string& up_rate, const std::string& down_rate,
                                const std::string& interface, const std::string& tree_state) {
    // Fasttracked packets skip mangle and the global tree: FastTrack off first.
    return "# FastTrack disabled so queues see every packet. Undo: /ip firewall filter enable "
           "[find action=fasttrack-connection]\r\n"
           "/ip firewall filter disable [find action=fasttrack-connection]\r\n"
           "/queue type add name=PCQ-up kind=pcq pcq-rate=" + up_rate + " pcq-classifier=src-address\r\n"
           "/queue type add name=PCQ-down kind=pcq pcq-rate=" + down_rate + " pcq-classifier=dst-address\r\n"
           "/ip firewall mangle add chain=forward out-interface=" + interface +
           " action=mark-packet new-packet-mark=pcq-upload passthrough=yes\r\n"
           "/ip firewall mangle add chain=forward in-interface=" + interface +
           " action=mark-packet new-packet-mark=pcq-download passthrough=yes\r\n"
           "/queue tree add name=PCQdown parent=global queue=PCQ-down packet-mark=pcq-download" + tree_state + "\r\n"
           "/queue tree add name=PCQup parent=global queue=PCQ-up packet-mark=pcq-upload" + tree_state;
}

// These scripts switch without first asking for the entry's state, unlike the older ones. They
// stand before the monitors that name them in on-event, and each line ends with CR LF because the
// monitor lines follow at once.
const std::string current_switch_scripts =
    "/system script add name=upon source=\"/queue tree enable PCQup\" policy=read,write\r\n"
    "/system script add name=upoff source=\"/queue tree disable PCQup\" policy=read,write\r\n"
    "/system script add name=downon source=\"/queue tree enable PCQdown\" policy=read,write\r\n"
    "/system script add name=downoff source=\"/queue tree disable PCQdown\" policy=read,write\r\n";

// Has the same four triggers as monitor_entries but unquoted names and no comment or disabled
// options. The last line carries no CR LF, because these entries close the script in this family.
std::string current_monitors(const Monitors& m) {
    return "/tool traffic-monitor add name=PCQdownon interface=" + m.if1 +
           " traffic=received trigger=above threshold=" + m.t1 + " on-event=downon\r\n"
           "/tool traffic-monitor add name=PCQdownoff interface=" + m.if2 +
           " traffic=received trigger=below threshold=" + m.t2 + " on-event=downoff\r\n"
           "/tool traffic-monitor add name=PCQupon interface=" + m.if3 +
           " traffic=transmitted trigger=above threshold=" + m.t3 + " on-event=upon\r\n"
           "/tool traffic-monitor add name=PCQupoff interface=" + m.if4 +
           " traffic=transmitted trigger=below threshold=" + m.t4 + " on-event=upoff";
}

// The entries start off: the monitors switch them on while the line is busy.
std::string dynamic_current(const std::string& queues, const Monitors& m) {
    // Scripts come before monitors here, the reverse of the two older layouts, so the parts cannot
    // be joined by one shared helper.
    return queues + "\r\n" + current_switch_scripts + current_monitors(m);
}

// Both current families write one text.
std::string generated_current(PageFixture& p, const char* v6, const char* v7) {
    // The first button's text is copied before the second press overwrites the box. A difference
    // is recorded as a failure but does not stop the test, and the caller still goes on to check
    // the first text.
    const std::string out = generated(p, v6);
    EXPECT_EQ(generated(p, v7), out);
    return out;
}

}  // namespace

TEST(PcqDynamicPage, CurrentFamiliesMarkEachDirectionAndTakeThresholdsInMbps) {
    PageFixture p("pcq_dynamic");
    // 8 and 6 Mbps are 8000000 and 6000000 bit/s (the old scripts write 80000 and 60000).
    const Monitors defaults{"ether1", "8000000", "ether1", "6000000", "ether1", "8000000", "ether1", "6000000"};
    // The rates keep the factor 8000 of the older families; only the thresholds change scale. The
    // " disabled=yes" argument begins with a blank because it is appended directly to each tree
    // line.
    EXPECT_EQ(generated_current(p, "按钮_pcq生成6x", "按钮_pcq生成7x"),
              dynamic_current(current_queue_lines("640000", "640000", "ether1", " disabled=yes"), defaults));

    p.set("pcq_up", "12.5");
    p.set("pcq_interface", " pppoe-out1 ");  // the upload entry follows it too
    p.set("monitor1_threshold", "0.5");
    p.set("monitor2_threshold", "");
    p.set("monitor3_threshold", "100");
    p.set("monitor4_interface", "wan 2");
    p.set("monitor4_threshold", "x1");
    // With a factor of 1000000, 0.5 becomes 500000 and 100 becomes 100000000, while empty text and
    // "x1" still give 0. Monitors 1 to 3 stay on ether1 although the queue interface changed,
    // since each monitor reads its own field. "wan 2" needs quotes because of its blank.
    const Monitors changed{"ether1", "500000", "ether1", "0", "ether1", "100000000", "\"wan 2\"", "0"};
    EXPECT_EQ(generated_current(p, "按钮_pcq生成6x", "按钮_pcq生成7x"),
              dynamic_current(current_queue_lines("100000", "640000", "pppoe-out1", " disabled=yes"), changed));
}

// The tree state is empty here, so the entries are written without disabled=yes. This page has no
// monitors that could switch them on later.
TEST(PcqOverallPage, CurrentFamiliesEndEveryLineWithCrlf) {
    PageFixture p("pcq_overall");
    EXPECT_EQ(generated_current(p, "按钮_PCQ整体_生成6x", "按钮_PCQ整体_生成7x"),
              current_queue_lines("640000", "640000", "ether1", "") + "\r\n");
}

// An interface name with a blank or ";" stays one value of its command.
TEST(PcqPages, AwkwardInterfaceNamesAreQuotedInEveryFamily) {
    // Uses two different awkward values, so a match shows which field it came from: the semicolon
    // belongs to the queue interface and the blank to the first monitor.
    PageFixture dynamic("pcq_dynamic");
    dynamic.set("pcq_interface", "wan;1");
    dynamic.set("monitor1_interface", "a b");
    // The searched text includes the option that follows. That proves the value closes at its
    // quote and the command goes on after it, which a search for the name alone would not show.
    EXPECT_NE(generated(dynamic, "按钮_PCQ2_生成").find(" parent=\"wan;1\" queue=PCQ-down "), std::string::npos);
    EXPECT_NE(generated(dynamic, "按钮_pcq3生成").find(" interface=\"a b\" traffic=received "), std::string::npos);
    const std::string current = generated(dynamic, "按钮_pcq生成7x");
    // The current families hang both tree entries on global, so the queue interface appears in the
    // two mangle rules instead of in a parent option.
    EXPECT_NE(current.find(" out-interface=\"wan;1\" action="), std::string::npos);
    EXPECT_NE(current.find(" in-interface=\"wan;1\" action="), std::string::npos);
    EXPECT_NE(current.find(" interface=\"a b\" traffic=received "), std::string::npos);

    PageFixture overall("pcq_overall");
    overall.set("pcq_total_interface", "wan 1");
    // Comparing the full text also shows that quoting one value leaves the other lines unchanged.
    EXPECT_EQ(generated(overall, "按钮_PCQ整体_生成"),
              queue_lines("640000", "640000", "\"wan 1\"", "\"wan 1\"") + "\r\n");
}
