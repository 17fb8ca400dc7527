#include "generators/port_ip_blocking.h"

#include <algorithm>

#include "generators/router_defaults.h"
#include "text/script_writer.h"
#include "text/text.h"

namespace orvex::gen {

namespace {

std::string address_list_menu(Family family) { return menu_path(family, "ip firewall address-list"); }

std::string quoted(const std::string& value) { return "\"" + text::escaped(value) + "\""; }

// 6.X and 7.X: the rule, tagged with the user's comment (or, when that is
// blank, a tag of ours, as a blank comment would gather every rule without
// one), then the line that places it above the default rules.
std::string placed_drop(const std::string& rule, const std::string& comment, std::string_view fallback_tag) {
    const std::string tag = comment.empty() ? std::string(fallback_tag) : quoted(comment);
    return text::join_crlf({rule + " comment=" + tag, router::place_tagged_rules(tag)});
}

}  // namespace

std::string port_block_rule(const PortBlockFields& f, Family family) {
    struct Form {
        std::string_view menu, chain, port;
    };
    const Form form = [family]() -> Form {
        switch (family) {
            case Family::v2_9: return {"/ip firewall filter", "output", "port"};
            case Family::v3: return {"/ip  firewall filter", "output", "dst-port"};
            case Family::v6:
            case Family::v7: return {"/ip firewall filter", "forward", "dst-port"};
        }
        return {};
    }();
    const std::string rule = std::string(form.menu) + " add chain=" + std::string(form.chain) +
                             " protocol=" + text::script_value(f.protocol) + " " + std::string(form.port) + "=" +
                             text::script_value(f.port) + " action=drop";
    if (has_default_configuration(family)) return placed_drop(rule, f.comment, "port-block");
    return rule + " comment=" + quoted(f.comment);
}

std::string address_block_rule(const std::string& ip, const std::string& mask, const std::string& comment,
                               Family family) {
    const std::string rule =
        "/ip firewall filter add chain=forward dst-address=" + text::script_value(ip + "/" + mask) + " action=drop";
    if (has_default_configuration(family)) return placed_drop(rule, comment, "address-block");
    return rule + " comment=" + quoted(comment);
}

std::string list_entry_script(const ListEntryFields& f, Family family) {
    const std::string entry = address_list_menu(family) + " add address=" +
                              text::script_value(f.ip + "/" + f.mask) + " list=" + quoted(f.list) +
                              " comment=" + quoted(f.comment);
    if (!has_default_configuration(family)) return entry;
    return text::join_crlf(
        {entry, placed_drop("/ip firewall filter add chain=forward dst-address-list=" + quoted(f.list) + " action=drop",
                            f.list, "address-list-block")});
}

std::vector<std::string_view> batch_addresses(std::string_view text) { return text::split_views(text, text::crlf); }

std::string batch_list_lines(const std::vector<std::string_view>& addresses, const std::string& list, Family family) {
    const std::string menu = address_list_menu(family);
    const std::string list_value = quoted(list);
    constexpr std::string_view fixed = " add address= list= disabled=no\r\n";
    std::size_t size = addresses.size() * (menu.size() + fixed.size() + list_value.size());
    for (const std::string_view address : addresses) size += address.size();
    text::ScriptWriter out(size);  // a long batch is not copied again and again as it grows
    for (const std::string_view address : addresses)
        out.add(menu).add(" add address=").value(address).add(" list=").add(list_value).add(" disabled=no").end_line();
    return out.take();
}

}  // namespace orvex::gen
