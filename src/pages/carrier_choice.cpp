#include "pages/carrier_choice.h"

#include <algorithm>

namespace orvex::carrier_choice {

std::vector<std::string> captions() {
    std::vector<std::string> out;
    for (const carriers::Carrier c : carriers::all_carriers) out.emplace_back(carriers::carrier_caption(c));
    return out;
}

std::optional<carriers::Carrier> named(std::string_view caption) {
    for (const carriers::Carrier c : carriers::all_carriers)
        if (carriers::carrier_caption(c) == caption) return c;
    return std::nullopt;
}

std::string list_name(carriers::Carrier carrier) { return std::string(carriers::carrier_key(carrier)); }

gen::CarrierNetworks networks(const Environment& env, carriers::Carrier carrier) {
    const carriers::CarrierSet& set = carriers::current(env.run_directory);
    return {.list = list_name(carrier), .networks = set.of(carrier).networks};
}

std::vector<gen::CarrierNetworks> networks(const Environment& env, const std::vector<carriers::Carrier>& used) {
    std::vector<gen::CarrierNetworks> out;
    for (const carriers::Carrier c : carriers::all_carriers)
        if (std::find(used.begin(), used.end(), c) != used.end()) out.push_back(networks(env, c));
    return out;
}

std::vector<std::string> column_choices() {
    std::vector<std::string> out{""};
    for (std::string& caption : captions()) out.push_back(std::move(caption));
    return out;
}

std::string row_list(const std::vector<std::string>& row, std::size_t column) {
    if (column >= row.size()) return "";
    const auto carrier = named(row[column]);
    return carrier ? list_name(*carrier) : "";
}

std::vector<carriers::Carrier> named_in(const PageState& state, std::string_view list_name, std::size_t column) {
    std::vector<carriers::Carrier> out;
    for (const auto& row : state.at(list_name).rows) {
        if (column >= row.size()) continue;
        const auto carrier = named(row[column]);
        if (carrier && std::find(out.begin(), out.end(), *carrier) == out.end()) out.push_back(*carrier);
    }
    return out;
}

Action refresh_lists(std::string list_name, std::size_t column) {
    return [list_name = std::move(list_name), column](PageContext& c) {
        const auto used = named_in(c.state, list_name, column);
        if (used.empty()) {
            c.dialogs().message(nothing_to_refresh);
            return;
        }
        c.state.write_output(gen::carrier_lists_script(networks(c.env, used)));
    };
}

}  // namespace orvex::carrier_choice
