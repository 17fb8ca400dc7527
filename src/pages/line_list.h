// The line-list editor of the multi-line pages: a list of lines (or accounts)
// filled from one entry field per column (a combo box gives the text of its
// chosen item) through the add, modify and delete buttons, and the checks
// and texts these pages share. The entry field of
// each column is the list control's `column_keys`, so a page's column order
// may differ from the order of its fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "generators/multi_line_lan.h"
#include "pages/page_model.h"

namespace orvex::line_list {

inline constexpr const char* duplicate_title = "重复记录!";
inline constexpr const char* duplicate_address = "不能重复添加IP地址！\r\n您可以使用修改功能进行修改！";
inline constexpr const char* duplicate_account = "不能重复添加帐号！\r\n您可以使用修改功能进行修改！";
inline constexpr const char* nothing_selected = "请先选择要删除的表项再执行此操作!";
inline constexpr const char* nothing_selected_to_modify = "请先在列表中点击要修改的表项再执行此操作!";

inline constexpr const char* row_count_title = "错误";
inline constexpr const char* no_rows =
    "您还没有添加帐号,至少添加两个以上帐号!\r\n如果是单线,请选择安装单PPPoE脚本";
inline constexpr const char* one_row =
    "您只添加了一个帐号,至少添加两个以上帐号!\r\n如果是单线,请选择安装单PPPoE脚本";

// The scheduler instructions beside the gateway refresh buttons.
inline constexpr const char* scheduler_steps =
    "将右边所生成的\"动态刷新网关\"脚本复制到ROS的计划任务上,设置30秒钟运行一次!\r\n"
    "打开winbox后进入\"System\"再点击\"Scheduler\",点击窗口上面红色的\"+\"号\r\n"
    "每一步将\"Name\"设置为:adsl\r\n"
    "每二步\"Start Data\"及\"Start Time\"保持默认\r\n"
    "每三步将\"Interval\"这里设置为:00:00:30  (即为30秒运行一次\r\n"
    "第四步将\"动态刷新网关\"脚本粘贴到\"On Event\"里面，这样就完成了!";

// The 6.X and 7.X gateway refresh buttons: those scripts route over the dial
// interface itself, so there is nothing to refresh.
inline constexpr const char* no_refresh_needed =
    "6.X和7.X系列脚本以拨号接口(pppoe-out1、pppoe-out2……)作为各线路的网关,"
    "线路地址变化时路由自动跟随,不需要动态刷新网关脚本!";

// Appends a row of the trimmed entries unless the column-0 entry is already
// in the list (whole text, letter case ignored); then shows `duplicate_text`.
// An interface that another row uses already is added only after a yes.
Action add_row(std::string list_name, std::string duplicate_text);
// Overwrites the selected row with the trimmed entries; says so when no row
// is selected. A column-0 entry or an interface that another row has is
// written only after a yes.
Action modify_row(std::string list_name);
// Removes the selected row; the rows after it move up.
Action delete_row(std::string list_name);
// The current-row event: copies the selected row into the entry fields.
Action fill_entries(std::string list_name);

// The rows of a generated script: two or more. With fewer it shows the
// matching error and returns false.
bool has_two_rows(PageContext& context, std::string_view list_name);

// The LAN side of the install script, from the fields every multi-line page has.
gen::LanFields lan_fields(const PageState& state);

using Row = std::vector<std::string>;

// The list's rows, each made into a generator's line by `line`, in list order.
template <typename MakeLine>
auto lines(const PageState& state, std::string_view list_name, MakeLine line) {
    const auto& rows = state.at(list_name).rows;
    std::vector<decltype(line(Row{}))> out;
    out.reserve(rows.size());
    for (const Row& row : rows) out.push_back(line(row));
    return out;
}

// Shows `no_refresh_needed`; the output box keeps its text.
void refresh_not_needed(PageContext& context);

}  // namespace orvex::line_list
