#include "pages/carrier_label.h"

#include "carriers/carrier_lists.h"

namespace orvex::pages {

namespace {

std::string label_text(const std::string& date) { return "运营商地址库 " + date; }

}  // namespace

std::pair<std::string, std::string> carrier_lists_text(const std::string& run_directory) {
    const carriers::CarrierSet& set = carriers::current(run_directory);
    std::string tip;
    if (!set.problems.empty()) {
        tip = "程序文件夹中的运营商地址库未被采用，正在使用程序内置的 " + set.date + " 版本：";
        for (const std::string& problem : set.problems) tip += "\n" + problem;
    } else {
        tip = set.built_in ? "程序内置的运营商地址库：" : "程序文件夹中的运营商地址库：";
        for (const carriers::Carrier carrier : carriers::all_carriers)
            tip += "\n" + std::string(carriers::carrier_caption(carrier)) + " " +
                   std::to_string(set.of(carrier).networks.size()) + " 个网络";
    }
    return {label_text(set.date), tip};
}

Control carrier_lists_label() {
    // The date alone: the lists are read when a script or the label's tip needs them.
    return label(label_text(carriers::built_in_date())).named(carrier_lists_label_name);
}

}  // namespace orvex::pages
