// Page 19: 封端口及封IP, drop traffic to a port or an address, or put
// addresses into one blocked list, singly or a batch typed one per line. The
// address rule is the same for every family; the batch's "生 成" button
// writes the form 2.9.x and 3.x share.
#include "generators/port_ip_blocking.h"
#include "pages/registry.h"

namespace orvex::pages {

namespace {

// Three sections share one page and one output: port rule, address rule, and the address list with
// its two sub-groups. Their keys differ by prefix because they live in the same PageState.
constexpr const char* port_section = "封锁端口号脚本生成";
constexpr const char* address_section = "封锁IP地址脚本生成";
// A std::string rather than a literal because the two groups below are built from it. Objects in
// one source file are initialized in order of definition, so this must stay above entry_group and
// batch_group; moved below, they would read a string not yet constructed.
const std::string list_section =
    "另类封IP(将IP放在列表中,对整个列表IP进行封锁,封IP比较多的用户推荐使用)";
const std::string entry_group = sub_group(list_section, "第一次使用此功能请先添加这个脚本,以后不需再次添加!(2.9.x/3.x通用)");
// Holds the batch input, the list name with its check box, and the clear button.
const std::string batch_group = sub_group(list_section, "批量添加IP封锁");
// Shown in both the address section and the single-entry group, whose masks both default to 32. A
// mask of 32 means one address, 24 a block of 256.
constexpr const char* mask_tip = "小提示：封IP时注意子网掩码,但掩码为32时为单IP,为24时为整个IP段!";
constexpr const char* example_comment = "Blockade EXAMPLE.COM";

// The comment field is optional on the page and may arrive empty; port and protocol are marked
// required. The port text can be a single port, a range such as 21-80 or a list such as 21,80,110,
// and is handed over as typed text, not as a number.
gen::PortBlockFields port_fields(const PageState& s) {
    return {.port = s.field("block_port"),
            .protocol = s.field("block_protocol"),
            .comment = s.field("block_port_comment")};
}

// Returns the handler instead of running it: the call happens while the page is built, the lambda
// body at each press. The family is captured by value because the parameter is gone by then.
Action port_rule(gen::Family family) {
    return [family](PageContext& c) { c.state.write_output(gen::port_block_rule(port_fields(c.state), family)); };
}

// Same pattern as port_rule. The family is still passed on although the resulting rule does not
// vary with it, which keeps the four buttons uniform.
Action address_rule(gen::Family family) {
    return [family](PageContext& c) {
        const PageState& s = c.state;
        c.state.write_output(gen::address_block_rule(s.field("block_ip"), s.field("block_ip_mask"),
                                                     s.field("block_ip_comment"), family));
    };
}

// Writes the script for one address and the list it belongs to. The list name comes from
// "list_name", not from the batch's "batch_list_name"; both start with the default list, but
// changing one leaves the other alone, so the two groups can end up filling different lists.
Action list_entry(gen::Family family) {
    return [family](PageContext& c) {
        const PageState& s = c.state;
        // The designated initializers follow the member order of the generator's struct and have
        // to be moved with it.
        c.state.write_output(gen::list_entry_script({.ip = s.field("list_ip"),
                                                     .mask = s.field("list_ip_mask"),
                                                     .list = s.field("list_name"),
                                                     .comment = s.field("list_comment")},
                                                    family));
    };
}

// Turns the multi-line input into list lines in one press. The order matters: clear the output,
// split the input, settle the list name, then write. The old families' button passes v3 here.
Action batch(gen::Family family) {
    return [family](PageContext& c) {
        PageState& s = c.state;
        // Cleared before the input is looked at, so a press with no addresses leaves an empty
        // output instead of an earlier script that could be taken for the new one.
        s.clear_output();
        // Kept in a named local because the addresses point into it until the lines are written.
        // Splitting a temporary would leave them dangling.
        const std::string typed = s.field("batch_addresses");
        const auto addresses = gen::batch_addresses(typed);  // views into `typed`
        // The batch input is not marked required, so an empty list is a normal case here and ends
        // the press quietly, before the list name is touched.
        if (addresses.empty()) return;
        // Unless the user asked for a list name of their own, the fixed one is used and shown.
        if (!s.checked("batch_use_list_name"))
            s.set_text("batch_list_name", std::string(gen::default_block_list));
        // The name is read only now, after the possible reset above. With the box unticked, a
        // typed name such as "MyList" has already been replaced by the default, so the page and
        // the script agree.
        s.write_output(gen::batch_list_lines(addresses, s.field("batch_list_name"), family));
    };
}

// Empties the typed addresses only; the output and the list name stay. It already has the shape of
// a handler, so it is passed to its button directly, without a factory.
void clear_batch(PageContext& c) { c.state.set_text("batch_addresses", ""); }

}  // namespace

Page port_ip_blocking_page() {
    return make_page(
        {"port_ip_blocking", {"&W.防火墙", "&O 封端口及封IP(支持批量)"}, "封端口及封IP", "封端口及封IP脚本生成", "编辑框_另类封ip_输出", {"按钮38", "按钮37", "按钮36", "按钮35"}},
        {
            edit("编辑框_封锁_端口号", "block_port", "要封锁端口号:", "21").of(ValueKind::ports).required().in(port_section),
            edit("编辑框_封锁_协议", "block_protocol", "使用协议:", "tcp").required().in(port_section).beside(),
            edit("编辑框_封锁_备注", "block_port_comment", "备注:", "Blockade FTP")
                .with_hint("(不支持中文,可留空)").in(port_section).beside(),
            label("小提示：3.X版本支持连续端口输入,如：21-80；同时支持多端口输入,如：21,80,110").in(port_section),
            button("按钮_封锁_生成2x", "生成2.9X系列脚本", port_rule(gen::Family::v2_9)).family(gen::Family::v2_9).in(port_section),
            button("按钮_封锁_生成3x", "生成3.X系列脚本", port_rule(gen::Family::v3)).family(gen::Family::v3).in(port_section),
            button("按钮_封锁_生成6x", "生成6.X系列脚本", port_rule(gen::Family::v6)).family(gen::Family::v6).in(port_section),
            button("按钮_封锁_生成7x", "生成7.X系列脚本", port_rule(gen::Family::v7)).family(gen::Family::v7).in(port_section),

            edit("编辑框_封锁IP_IP", "block_ip", "要封锁的IP:", "58.60.13.38")
                .of(ValueKind::ipv4).required().in(address_section),
            edit("编辑框_封锁IP_子网", "block_ip_mask", "/", "32").of(ValueKind::mask).required().in(address_section).beside(),
            edit("编辑框_封锁IP_备注", "block_ip_comment", "备注:", example_comment)
                .with_hint("(不支持中文,可留空)").in(address_section).beside(),
            label(mask_tip).in(address_section),
            button("按钮_封锁ip_2x生成", "生成2.9.X系列脚本", address_rule(gen::Family::v2_9)).family(gen::Family::v2_9).in(address_section),
            button("按钮_封锁ip_3x生成", "生成3.X系列脚本", address_rule(gen::Family::v3)).family(gen::Family::v3).in(address_section),
            button("按钮_封锁ip_生成6x", "生成6.X系列脚本", address_rule(gen::Family::v6)).family(gen::Family::v6).in(address_section),
            button("按钮_封锁ip_生成7x", "生成7.X系列脚本", address_rule(gen::Family::v7)).family(gen::Family::v7).in(address_section),

            edit("编辑框_另类封ip_IP列表名称", "list_name", "IP列表名称:", std::string(gen::default_block_list)).required()
                .in(entry_group),
            edit("编辑框_另类封ip_IP", "list_ip", "要封锁的IP:", "58.60.13.38").of(ValueKind::ipv4).required().in(entry_group),
            edit("编辑框_另类封ip_子网", "list_ip_mask", "/", "32").of(ValueKind::mask).required().in(entry_group).beside(),
            edit("编辑框_另类封ip_备注", "list_comment", "备注:", example_comment)
                .with_hint("(不支持中文,可留空)").in(entry_group).beside(),
            label(mask_tip).in(entry_group),
            button("按钮_另类封ip_2x生成", "生成2.9.X系列脚本", list_entry(gen::Family::v2_9)).family(gen::Family::v2_9).in(entry_group),
            button("按钮_另类封ip_3x生成", "生成3.X系列脚本", list_entry(gen::Family::v3)).family(gen::Family::v3).in(entry_group),
            button("按钮_另类封ip_生成6x", "生成6.X系列脚本", list_entry(gen::Family::v6)).family(gen::Family::v6).in(entry_group),
            button("按钮_另类封ip_生成7x", "生成7.X系列脚本", list_entry(gen::Family::v7)).family(gen::Family::v7).in(entry_group),

            edit("编辑框_另类封ip列表", "batch_addresses", "每一行一个IP,支持192.168.0.0/24格式,2.9.x/3.x通用", "").of(ValueKind::network)
                .multi().in(batch_group),
            check("选择框_另类封ip_是否", "batch_use_list_name", "IP列表名称(默认为DravikList)", false)
                .in(batch_group),
            edit("编辑框_另类封ip_IP列表定议名称", "batch_list_name", "", std::string(gen::default_block_list)).required()
                .in(batch_group).beside(),
            button("按钮_另类封ip_生成", "生 成", batch(gen::Family::v3)).family(gen::old_families).in(batch_group),
            button("按钮_另类封ip_批量生成6x", "生成6.X系列脚本", batch(gen::Family::v6)).family(gen::Family::v6).in(batch_group),
            button("按钮_另类封ip_批量生成7x", "生成7.X系列脚本", batch(gen::Family::v7)).family(gen::Family::v7).in(batch_group),
            button("按钮_另类封ip_清空", "清 空", clear_batch).in(batch_group),
        });
}

}  // namespace orvex::pages
