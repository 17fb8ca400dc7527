#include "generators/multi_line_static.h"

#include <vector>

#include "text/text.h"

namespace orvex::gen {

std::string static_balance_block(const LanFields& f, const StaticLine& line, std::size_t line_no,
                                 std::size_t line_count) {
    const std::string n = std::to_string(line_no);
    std::vector<std::string> lines{
        "/ip address add address=" + line.wan_ip + "/" + line.wan_mask + " interface=" + line.wan_interface +
            " comment=\"" + n + "\"",
        "/ip route add gateway=" + line.wan_gateway + " routing-mark=" + n + " comment=\"" + n + "\"",
    };
    for (auto& mark : balance_marks(f.lan_interface, line_no, line_count, line.wan_ip))
        lines.push_back(std::move(mark));
    return text::lines_crlf(lines);
}

std::string static_split_block(const StaticSplitLine& line, std::size_t line_no) {
    const std::string n = std::to_string(line_no);
    return text::lines_crlf({
        "/ip address add address=" + line.wan_ip + "/" + line.wan_mask +
            " interface=" + line.wan_interface + " comment=\"" + n + "\"",
        "/ip firewall mangle add chain=prerouting src-address=" + line.split_range +
            " action=mark-routing new-routing-mark=" + n + " comment=" + n,
        "/ip route add gateway=" + line.wan_gateway + " routing-mark=" + n + " comment=" + n,
    });
}

}  // namespace orvex::gen
