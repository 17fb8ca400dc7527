#include <gtest/gtest.h>

#include <string>

#include "support/recording.h"

using orvex::test::PageFixture;

namespace {

std::string queue_lines(const std::string& up_rate, const std::string& down_rate,
                        const std::string& down_parent, const std::string& up_parent) {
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

const std::string switch_scripts_v3 =
    "/ system script add name=\"upon\" source=\":if ([/queue tree get [/queue tree find  name=\\\"PCQup\\\"] disable ]=true ) do={/queue tree enable PCQup}\" policy=ftp,password,read,reboot,sniff,telnet,web,write,local,policy,ssh,test,winbox\r\n"
    "/ system script add name=\"upoff\" source=\":if ([/queue tree get [/queue tree find  name=\\\"PCQup\\\"] disable ]=false ) do={/queue tree disable PCQup}\" policy=ftp,password,read,reboot,sniff,telnet,web,write,local,policy,ssh,test,winbox\r\n"
    "/ system script add name=\"downon\" source=\":if ([/queue tree get [/queue tree find  name=\\\"PCQdown\\\"] disable ]=true ) do={/queue tree enable PCQdown}\" policy=ftp,password,read,reboot,sniff,telnet,web,write,local,policy,ssh,test,winbox\r\n"
    "/ system script add name=\"downoff\" source=\":if ([/queue tree get [/queue tree find  name=\\\"PCQdown\\\"] disable ]=false ) do={/queue tree disable PCQdown}\" policy=ftp,password,read,reboot,sniff,telnet,web,write,local,policy,ssh,test,winbox";

struct Monitors {
    std::string if1, t1, if2, t2, if3, t3, if4, t4;
};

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

const Monitors default_monitors{"ether1", "80000", "ether1", "60000", "ether1", "80000", "ether1", "60000"};

std::string dynamic_v2_9(const std::string& queues, const Monitors& m) {
    return queues + "\r\n/ tool traffic-monitor\r\n" + monitor_entries(m, "") + switch_scripts_v2_9;
}

std::string dynamic_v3(const std::string& queues, const Monitors& m) {
    return queues + "\r\n" + monitor_entries(m, "/ tool traffic-monitor ") + switch_scripts_v3;
}

std::string generated(PageFixture& p, const char* button) {
    p.press(button);
    return p.state.output();
}

}  // namespace

TEST(PcqDynamicPage, DefaultsInBothVariants) {
    PageFixture p(12);
    const std::string queues = queue_lines("640000", "640000", "ether1", "ether1");
    EXPECT_EQ(generated(p, "按钮_PCQ2_生成"), dynamic_v2_9(queues, default_monitors));
    EXPECT_EQ(generated(p, "按钮_pcq3生成"), dynamic_v3(queues, default_monitors));
    EXPECT_TRUE(p.dialogs.shown.empty());
}

TEST(PcqDynamicPage, ChangedRatesThresholdsAndInterfaces) {
    PageFixture p(12);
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
    const std::string queues = queue_lines("100000", "0", "ether3", "ether1");
    const Monitors m{"wan1", "5000", "wan2", "0", "wan3", "100000", "", "0"};
    EXPECT_EQ(generated(p, "按钮_PCQ2_生成"), dynamic_v2_9(queues, m));
    EXPECT_EQ(generated(p, "按钮_pcq3生成"), dynamic_v3(queues, m));
}

TEST(PcqOverallPage, FiveLinesEachEndingWithCrlf) {
    PageFixture p(13);
    EXPECT_EQ(generated(p, "按钮_PCQ整体_生成"), queue_lines("640000", "640000", "ether1", "ether1") + "\r\n");

    // The overall page puts both tree entries on its own interface.
    p.set("pcq_total_up", "12.5");
    p.set("pcq_total_down", " 100 ");
    p.set("pcq_total_interface", " ether2 ");
    const std::string out = generated(p, "按钮_PCQ整体_生成");
    EXPECT_EQ(out, queue_lines("100000", "800000", "ether2", "ether2") + "\r\n");
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
}
