/*
 * Drives the "queues" page through a PageFixture and compares the RouterOS script it writes,
 * character for character. A test sets boxes and fields, presses a button and reads the output;
 * the expected text is mostly joined from a head, a body and a tail. The two old forms loop over
 * $velmora and write download before upload, while the two current ones loop over $i and write
 * upload first. Other tests follow which controls are enabled after clicks and after start(), a
 * state the scripts do not look at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generators/queues.h"
#include "support/recording.h"

using orvex::test::PageFixture;

namespace {

constexpr const char* gen_v2_9 = "按钮_脚本生成";
constexpr const char* gen_v3 = "按钮1";
constexpr const char* average_box = "选择框_平均速度";
constexpr const char* professional_box = "选择框_专业限速";
constexpr const char* time_box = "选择框_是否分时间段限速";

// The first velmora in the name is the machine name field, and $velmora is the loop variable; they
// merely match by default. The prefix field holds 192.168.0 without its last dot, which the script
// adds.
const std::string head_v2_9 =
    ":for velmora from 1 to 253 do={/queue simple add name=(velmora . $velmora) "
    "dst-address=(192.168.0. . $velmora) ";
// Here from= and to= take an equals sign, name and prefix are quoted, and the added dot sits
// inside the quotes.
const std::string head_v3 =
    ":for velmora from=1 to=253 do={queue simple add name=(\"velmora\" . $velmora) "
    "dst-address=(\"192.168.0.\". $velmora) ";
// Rates are typed in KByte/s and written in bit/s: the default 100 becomes 100 * 8000 = 800000.
// Pairs read download/upload in this and the next two bodies.
const std::string plain_body = "max-limit=800000/800000 interface=all";
const std::string average_body = "limit-at=640000/640000 max-limit=800000/800000 interface=all";
// Interface, parent, priority and the queue types are fixed text here; the rate and burst pairs
// and the target address come from fields.
const std::string professional_body =
    "limit-at=640000/640000 max-limit=800000/800000 interface=all parent=none priority=8 "
    "queue=default/default burst-limit=1600000/1600000 burst-threshold=800000/800000 "
    "burst-time=3s/3s total-queue=default target-address=0.0.0.0/0";
// The tail closes the do={ block that the head opens, so a body must not close it itself.
const std::string untimed_tail = " disabled=no}";
const std::string timed_tail = " time=0h0m0s-0h0m0s,sun,mon,tue,wed,thu,fri,sat disabled=no}";

// A click as the window delivers it: the box flips, then its event runs.
void click(PageFixture& p, const std::string& box) {
    // The flip comes first so that the event works from the new state; the other way round, fields
    // would be switched for the old one.
    p.state.set_checked(box, !p.state.checked(box));
    p.press(box);
}

// Ticks a box without its click event: the scripts read the boxes alone.
void tick(PageFixture& p, const std::string& box, bool on) { p.state.set_checked(box, on); }

// A press has to replace the output, not add to it: several tests press one button after another
// on the same page and compare the whole text.
std::string generated(PageFixture& p, const char* button) {
    p.press(button);
    return p.state.output();
}

// Sunday comes first, as in the day list of the script. Order counts in these vectors, since
// enabled_among keeps the order given and the tests compare whole vectors.
const std::vector<std::string> weekday_boxes = {"选择框_星期天", "选择框_星期一", "选择框_星期二",
                                                "选择框_星期三", "选择框_星期四", "选择框_星期五",
                                                "选择框_星期六"};
const std::vector<std::string> time_fields = {"编辑框_开始小时", "编辑框_开始分钟", "编辑框_开始秒",
                                              "编辑框_结束小时", "编辑框_结束分钟", "编辑框_结束秒"};
const std::vector<std::string> average_fields = {"编辑框_平均下载", "编辑框_平均上传"};
const std::vector<std::string> professional_fields = {
    "编辑框_突发下载时间", "编辑框_突发上传时间", "编辑框_突发极限下载", "编辑框_突发极限上传",
    "编辑框_普通突发下载", "编辑框_普通突发上传", "编辑框_数据包优先极", "编辑框_限制IP范围"};

// Getting the input list back means the whole group is enabled, and an empty result means none of
// it is. A partly enabled group fails both comparisons.
std::vector<std::string> enabled_among(const PageFixture& p, const std::vector<std::string>& names) {
    std::vector<std::string> on;
    for (const auto& n : names)
        if (p.state.at(n).enabled) on.push_back(n);
    return on;
}

}  // namespace

TEST(QueuesPage, DefaultPlainLineAndRemovalLine) {
    PageFixture p("queues");
    EXPECT_EQ(generated(p, gen_v2_9),
              ":for velmora from 1 to 253 do={/queue simple add name=(velmora . $velmora) "
              "dst-address=(192.168.0. . $velmora) max-limit=800000/800000 interface=all disabled=no}");
    EXPECT_EQ(generated(p, gen_v3),
              ":for velmora from=1 to=253 do={queue simple add name=(\"velmora\" . $velmora) "
              "dst-address=(\"192.168.0.\". $velmora) max-limit=800000/800000 interface=all disabled=no}");

    // The removal line ignores the number range and reads only the machine name.
    p.set("first_number", "5");
    p.set("last_number", "60");
    // The blanks around the name are trimmed, so the script says "pc".
    p.set("machine_name", " pc ");
    EXPECT_EQ(generated(p, "按钮2"),
              ":for velmora from=1 to=253 do={queue simple remove (\"pc\" . $velmora)}");
    EXPECT_TRUE(p.dialogs.shown.empty());
}

struct FormCase {
    bool professional, average, timed;
    std::string body, tail;
};

TEST(QueuesPage, SixFormsInBothReleases) {
    // Eight box combinations lead to six texts: three bodies times two tails.
    const std::vector<FormCase> cases = {
        {false, false, false, plain_body, untimed_tail},
        {false, false, true, plain_body, timed_tail},
        {false, true, false, average_body, untimed_tail},
        {false, true, true, average_body, timed_tail},
        {true, false, false, professional_body, untimed_tail},
        {true, false, true, professional_body, timed_tail},
        // Professional mode ignores the average box.
        {true, true, false, professional_body, untimed_tail},
        {true, true, true, professional_body, timed_tail},
    };
    for (const FormCase& c : cases) {
        PageFixture p("queues");
        tick(p, professional_box, c.professional);
        tick(p, average_box, c.average);
        tick(p, time_box, c.timed);
        SCOPED_TRACE(std::to_string(c.professional) + std::to_string(c.average) + std::to_string(c.timed));
        EXPECT_EQ(generated(p, gen_v2_9), head_v2_9 + c.body + c.tail);
        EXPECT_EQ(generated(p, gen_v3), head_v3 + c.body + c.tail);
    }
}

TEST(QueuesPage, ProfessionalFieldsAreConvertedOrInsertedAsTyped) {
    PageFixture p("queues");
    tick(p, professional_box, true);
    // Download and upload get different values, so a swapped pair shows: 10 and 20 must give
    // 80000/160000.
    p.set("avg_down", "10");
    p.set("avg_up", "20");
    p.set("burst_limit_down", "30");
    p.set("burst_limit_up", "40");
    p.set("burst_threshold_down", "50");
    p.set("burst_threshold_up", "60");
    // Trimming takes the blanks but leaves the leading zero, and s is appended to whatever
    // remains: 05s here, xs for the next field.
    p.set("burst_time_down", " 05 ");  // seconds are not converted
    p.set("burst_time_up", "x");
    p.set("target_range", " 10.0.0.0/8 ");
    p.set("packet_priority", "1");  // shown on the page, read by no script
    p.set("queue_interface", "ether9");
    EXPECT_EQ(generated(p, gen_v2_9),
              head_v2_9 +
                  "limit-at=80000/160000 max-limit=800000/800000 interface=all parent=none priority=8 "
                  "queue=default/default burst-limit=240000/320000 burst-threshold=400000/480000 "
                  "burst-time=05s/xs total-queue=default target-address=10.0.0.0/8 disabled=no}");
}

TEST(QueuesPage, EmptyNumberFieldsLeaveTheirPlaceEmpty) {
    PageFixture p("queues");
    p.set("first_number", "");
    p.set("last_number", "  ");
    p.set("ip_prefix", "");
    // Empty values are neither quoted nor replaced by a default. A field of blanks trims to
    // nothing as well, so two spaces meet between from and to, and only the script's own dot is
    // left of the prefix.
    EXPECT_EQ(generated(p, gen_v2_9),
              ":for velmora from  to  do={/queue simple add name=(velmora . $velmora) "
              "dst-address=(. . $velmora) " + plain_body + untimed_tail);
    EXPECT_EQ(generated(p, gen_v3),
              ":for velmora from= to= do={queue simple add name=(\"velmora\" . $velmora) "
              "dst-address=(\".\". $velmora) " + plain_body + untimed_tail);
}

TEST(QueuesPage, RatesReadTheLeadingNumber) {
    struct Case {
        std::string typed, bits;
    };
    // The leading number counts and the rest is dropped: " 80KB " is 80 * 8000 = 640000. Text
    // without a number reads as 0, and a fraction is not rounded: 0.0001 * 8000 = 0.8.
    const std::vector<Case> cases = {
        {"12.5", "100000"}, {"abc", "0"}, {"", "0"}, {" 80KB ", "640000"}, {"0.0001", "0.8"},
    };
    for (const Case& c : cases) {
        PageFixture p("queues");
        tick(p, average_box, true);
        // The typed text goes into the first half of one pair and the second half of the other, so
        // both positions are covered while their neighbours keep the defaults.
        p.set("max_down", c.typed);
        p.set("avg_up", c.typed);
        EXPECT_EQ(generated(p, gen_v3),
                  head_v3 + "limit-at=640000/" + c.bits + " max-limit=" + c.bits + "/800000 interface=all" +
                      untimed_tail)
            << c.typed;
    }
}

TEST(QueuesPage, TimeSpecTakesLastCharactersAndCheckedWeekdays) {
    PageFixture p("queues");
    tick(p, time_box, true);
    p.set("start_hour", "08");
    p.set("start_minute", "30");
    p.set("start_second", "00");
    p.set("end_hour", " 18 ");
    // Three digits keep their last two, so 123 gives 23m; the blanks around 18 are trimmed before
    // characters are counted.
    p.set("end_minute", "123");
    p.set("end_second", "5");
    tick(p, "选择框_星期天", false);
    tick(p, "选择框_星期三", false);
    tick(p, "选择框_星期六", false);
    EXPECT_EQ(generated(p, gen_v2_9),
              head_v2_9 + plain_body + " time=8h30m0s-18h23m5s,mon,tue,thu,fri disabled=no}");

    for (const auto& day : weekday_boxes) tick(p, day, false);
    EXPECT_EQ(generated(p, gen_v3), head_v3 + plain_body + " time=8h30m0s-18h23m5s, disabled=no}");
}

TEST(QueuesPage, TimeComponentEdgeCases) {
    struct Case {
        std::string typed, component;
    };
    // A value below 10 keeps its last character and a larger one its last two: 08 gives 8, 123
    // gives 23. Characters are counted, not bytes, since a cut inside ９ would leave broken UTF-8.
    // 1９ keeps both characters, so it is not taken for a bare 1.
    const std::vector<Case> cases = {
        {"00", "0"}, {"08", "8"}, {"5", "5"}, {"18", "18"}, {"123", "23"}, {"", ""},
        {"ab", "b"},      // no number reads as 0
        {"-12", "2"},     // below 10 by value
        {"９", "９"},     // a wide digit is one character, kept whole
        {"1９", "1９"},
    };
    for (const Case& c : cases) EXPECT_EQ(orvex::gen::time_component(c.typed), c.component) << c.typed;
}

TEST(QueuesPage, ModeBoxesEnableTheirFieldsAndMoveTheLabel) {
    // start() is left out here, so the first checks see the layout's own states; start() would
    // disable the weekday boxes.
    PageFixture p("queues");
    // The layout: only the weekday boxes of the time row are enabled; its labels never are.
    EXPECT_EQ(enabled_among(p, weekday_boxes), weekday_boxes);
    EXPECT_TRUE(enabled_among(p, time_fields).empty());
    EXPECT_TRUE(enabled_among(p, average_fields).empty());
    EXPECT_TRUE(enabled_among(p, professional_fields).empty());
    EXPECT_EQ(p.state.at("标签_平均速度").left, 34);
    for (std::size_t i = 0; i < p.page.controls.size(); ++i) {
        const auto& c = p.page.controls[i];
        if (c.kind == orvex::Kind::label && (c.caption == "时间：" || c.caption == "：" || c.caption == "至")) {
            EXPECT_FALSE(p.state.at(static_cast<int>(i)).enabled) << c.caption;
        }
    }

    click(p, time_box);
    EXPECT_EQ(enabled_among(p, weekday_boxes), weekday_boxes);
    EXPECT_EQ(enabled_among(p, time_fields), time_fields);
    // Unticking also disables the weekday boxes, so two clicks do not lead back to the layout
    // state.
    click(p, time_box);
    EXPECT_TRUE(enabled_among(p, weekday_boxes).empty());
    EXPECT_TRUE(enabled_among(p, time_fields).empty());

    click(p, average_box);
    EXPECT_EQ(enabled_among(p, average_fields), average_fields);
    EXPECT_TRUE(enabled_among(p, professional_fields).empty());

    // Professional mode enables the average fields too, because its script writes limit-at from
    // them.
    click(p, professional_box);
    EXPECT_EQ(enabled_among(p, average_fields), average_fields);
    EXPECT_EQ(enabled_among(p, professional_fields), professional_fields);
    EXPECT_EQ(p.state.at("标签_平均速度").left, 16);

    // Unchecking disables the average fields too although the average box stays checked.
    click(p, professional_box);
    EXPECT_TRUE(p.state.checked(average_box));
    EXPECT_TRUE(enabled_among(p, average_fields).empty());
    EXPECT_TRUE(enabled_among(p, professional_fields).empty());
    EXPECT_EQ(p.state.at("标签_平均速度").left, 34);

    // The average box was still ticked, so the first click clears it and the second ticks it
    // again, which enables its fields with professional mode off.
    click(p, average_box);
    click(p, average_box);
    EXPECT_EQ(enabled_among(p, average_fields), average_fields);
}

TEST(QueuesPage, DisabledFieldsAreStillRead) {
    PageFixture p("queues");
    // start() disables the average fields, which sets up the case: the 1 typed into a disabled
    // field must still come out as 8000.
    p.start();
    p.set("avg_down", "1");
    tick(p, average_box, true);  // the box alone, its fields left disabled
    EXPECT_FALSE(p.state.at("avg_down").enabled);
    EXPECT_EQ(generated(p, gen_v2_9),
              head_v2_9 + "limit-at=8000/640000 max-limit=800000/800000 interface=all" + untimed_tail);
}

TEST(QueuesPage, StartUpStatesDisableTheTwentyThreeControls) {
    PageFixture p("queues");
    p.start();
    std::vector<std::string> all = weekday_boxes;
    all.insert(all.end(), time_fields.begin(), time_fields.end());
    all.insert(all.end(), average_fields.begin(), average_fields.end());
    all.insert(all.end(), professional_fields.begin(), professional_fields.end());
    // 7 weekday boxes, 6 time fields, 2 average and 8 professional fields make 23; a list that
    // grows or shrinks stops the test here.
    ASSERT_EQ(all.size(), 23u);
    EXPECT_TRUE(enabled_among(p, all).empty());
    // Everything else keeps its layout state; the weekdays stay checked.
    for (const auto& day : weekday_boxes) EXPECT_TRUE(p.state.checked(day)) << day;
    for (const char* other : {"编辑框_IP", "编辑框_下载", average_box, professional_box, time_box, gen_v2_9})
        EXPECT_TRUE(p.state.at(other).enabled) << other;

    // The time-mode box brings the weekday boxes back.
    click(p, time_box);
    EXPECT_EQ(enabled_among(p, weekday_boxes), weekday_boxes);
}

namespace {

constexpr const char* gen_v6 = "按钮_脚本生成6x";
constexpr const char* gen_v7 = "按钮_脚本生成7x";

// Fasttracked connections skip simple queues: the fasttrack rule, found by
// what it does, is switched off first.
const std::string fasttrack_line =
    "# FastTrack disabled so queues see every packet. Undo: /ip firewall filter enable "
    "[find action=fasttrack-connection]\r\n"
    "/ip firewall filter disable [find action=fasttrack-connection]\r\n";
// $i sits inside the quotes, where RouterOS expands it, so the first pass names its queue
// velmora1. The /32 narrows the target to one host.
const std::string head_current =
    ":for i from=1 to=253 do={/queue simple add name=\"velmora$i\" target=\"192.168.0.$i/32\" ";

// Both current families write one text.
std::string generated_current(PageFixture& p) {
    // The text is copied before the second button is pressed, because that press writes to the
    // same output.
    const std::string v6 = generated(p, gen_v6);
    EXPECT_EQ(generated(p, gen_v7), v6);
    return v6;
}

}  // namespace

// The host is the queue's target, so each pair reads upload/download: with
// 100 KByte/s down and 50 up the old lines write 800000/400000 and the new
// ones 400000/800000.
TEST(QueuesPage, CurrentFamiliesLimitTheTargetWithUploadFirst) {
    struct Case {
        bool professional, average, timed;
        std::string body;
    };
    // Upload stands first: 40 and 80 give 320000/640000, 50 and 100 give 400000/800000.
    const std::string limits = "limit-at=320000/640000 max-limit=400000/800000";
    const std::vector<Case> cases = {
        {false, false, false, "max-limit=400000/800000"},
        {false, true, false, limits},
        {false, false, true, "max-limit=400000/800000 time=0h0m0s-0h0m0s,sun,mon,tue,wed,thu,fri,sat"},
        // The default range is every destination, which a queue limits without dst=.
        {true, false, false,
         limits + " priority=8/8 burst-limit=800000/1600000 burst-threshold=400000/800000 burst-time=2s/3s"},
        {true, true, true,
         limits + " priority=8/8 burst-limit=800000/1600000 burst-threshold=400000/800000 burst-time=2s/3s"
                  " time=0h0m0s-0h0m0s,sun,mon,tue,wed,thu,fri,sat"},
    };
    for (const Case& c : cases) {
        PageFixture p("queues");
        tick(p, professional_box, c.professional);
        tick(p, average_box, c.average);
        tick(p, time_box, c.timed);
        // Only upload fields change and the downloads keep their defaults, so the halves of each
        // pair differ and a swap cannot pass.
        p.set("max_up", "50");
        p.set("avg_up", "40");
        p.set("burst_limit_up", "100");
        p.set("burst_threshold_up", "50");
        p.set("burst_time_up", "2");
        SCOPED_TRACE(std::to_string(c.professional) + std::to_string(c.average) + std::to_string(c.timed));
        EXPECT_EQ(generated_current(p), fasttrack_line + head_current + c.body + "}");
        // The old button still writes download first from the same state. The blanks in the search
        // text make it match the whole parameter.
        EXPECT_NE(generated(p, gen_v3).find(" max-limit=800000/400000 "), std::string::npos);
    }
}

TEST(QueuesPage, CurrentProfessionalFormReadsPriorityAndRange) {
    PageFixture p("queues");
    tick(p, professional_box, true);
    // One field feeds both halves of priority=1/1.
    p.set("packet_priority", "1");
    p.set("target_range", " 10.0.0.0/8 ");
    p.set("queue_interface", "ether9");  // no current script reads it either
    EXPECT_EQ(generated_current(p),
              fasttrack_line + head_current +
                  "limit-at=640000/640000 max-limit=800000/800000 priority=1/1 burst-limit=1600000/1600000 "
                  "burst-threshold=800000/800000 burst-time=3s/3s dst=10.0.0.0/8}");
    // The old lines keep their fixed priority.
    EXPECT_NE(generated(p, gen_v2_9).find(" priority=8 "), std::string::npos);
}

TEST(QueuesPage, CurrentRemovalLineGoesOnPastMissingQueues) {
    PageFixture p("queues");
    p.set("first_number", "5");
    p.set("machine_name", "pc");
    // Removing a queue that does not exist raises an error, which would end the loop; the inner
    // :do with an empty on-error lets it go on to the next number. The 5 typed above has no effect
    // on the range.
    const std::string line = ":for i from=1 to=253 do={:do {/queue simple remove \"pc$i\"} on-error={}}";
    EXPECT_EQ(generated(p, "按钮_删除脚本生成6x"), line);
    EXPECT_EQ(generated(p, "按钮_删除脚本生成7x"), line);
}

// A value with a blank, ";" or "$" stays inside the one command it belongs to,
// in every family; plain values are written as they stand (the tests above).
TEST(QueuesPage, AwkwardValuesStayInsideTheirCommand) {
    PageFixture p("queues");
    tick(p, professional_box, true);
    tick(p, time_box, true);
    p.set("machine_name", "pc a;b");
    // This $ is typed text and has to come out as \$, or RouterOS would expand $x as a variable.
    p.set("ip_prefix", "10.$x");
    p.set("first_number", "1 ;");
    p.set("burst_time_down", "3 ;");
    p.set("target_range", "a b");
    // Without a number the text reads as 0, so only its last character is kept and the time value
    // starts with ;h.
    p.set("start_hour", "{;");
    // Quotes go around a whole value, not half a pair: "3 ;" and 3 give "3 ;s/3s". Plain values on
    // the same line stay bare.
    const std::string old_body =
        "limit-at=640000/640000 max-limit=800000/800000 interface=all parent=none priority=8 "
        "queue=default/default burst-limit=1600000/1600000 burst-threshold=800000/800000 "
        "burst-time=\"3 ;s/3s\" total-queue=default target-address=\"a b\" "
        "time=\";h0m0s-0h0m0s,sun,mon,tue,wed,thu,fri,sat\" disabled=no}";
    // The quotes close before the added dot in this form and after it in the next.
    EXPECT_EQ(generated(p, gen_v2_9),
              ":for velmora from \"1 ;\" to 253 do={/queue simple add name=(\"pc a;b\" . $velmora) "
              "dst-address=(\"10.\\$x\". . $velmora) " + old_body);
    EXPECT_EQ(generated(p, gen_v3),
              ":for velmora from=\"1 ;\" to=253 do={queue simple add name=(\"pc a;b\" . $velmora) "
              "dst-address=(\"10.\\$x.\". $velmora) " + old_body);
    // With upload first, the awkward download time moves to the second half. In the name, typed
    // text and $i share one pair of quotes, and $i stays unescaped because the loop has to fill it
    // in.
    EXPECT_EQ(generated_current(p),
              fasttrack_line +
                  ":for i from=\"1 ;\" to=253 do={/queue simple add name=\"pc a;b$i\" target=\"10.\\$x.$i/32\" "
                  "limit-at=640000/640000 max-limit=800000/800000 priority=8/8 burst-limit=1600000/1600000 "
                  "burst-threshold=800000/800000 burst-time=\"3s/3 ;s\" dst=\"a b\" "
                  "time=\";h0m0s-0h0m0s,sun,mon,tue,wed,thu,fri,sat\"}");
    EXPECT_EQ(generated(p, "按钮_删除脚本生成7x"),
              ":for i from=1 to=253 do={:do {/queue simple remove \"pc a;b$i\"} on-error={}}");
    EXPECT_EQ(generated(p, "按钮2"), ":for velmora from=1 to=253 do={queue simple remove (\"pc a;b\" . $velmora)}");
}
