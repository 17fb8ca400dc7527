#include "checker/change_summary.h"

#include <algorithm>
#include <array>
#include <map>

#include "checker/tokenizer.h"

namespace orvex::checker {

namespace {

struct MenuName {
    std::string_view path, title;
    bool things;  // counted in 个 (interfaces, accounts, tasks), else in 条 (rules, routes)
};

constexpr std::array<MenuName, 44> menu_names{{
    {"/ip firewall filter", "防火墙过滤", false},
    {"/ip firewall nat", "防火墙NAT", false},
    {"/ip firewall mangle", "防火墙标记(mangle)", false},
    {"/ip firewall raw", "防火墙RAW", false},
    {"/ip firewall address-list", "防火墙地址列表", false},
    {"/ip firewall layer7-protocol", "防火墙L7协议", false},
    {"/ip firewall connection tracking", "连接跟踪", false},
    {"/ip firewall service-port", "防火墙服务端口", false},
    {"/ip route", "路由", false},
    {"/ip route rule", "路由规则", false},
    {"/routing table", "路由表", true},
    {"/routing rule", "路由规则", false},
    {"/ip address", "IP地址", false},
    {"/ip pool", "地址池", true},
    {"/ip dns", "DNS", false},
    {"/ip dns static", "DNS静态解析", false},
    {"/ip dhcp-server", "DHCP服务器", true},
    {"/ip dhcp-server network", "DHCP网络", false},
    {"/ip dhcp-client", "DHCP客户端", true},
    {"/ip arp", "ARP绑定", false},
    {"/ip service", "IP服务", true},
    {"/ip cloud", "DDNS(IP Cloud)", false},
    {"/ip upnp", "UPnP", false},
    {"/interface", "接口", true},
    {"/interface ethernet", "以太网接口", true},
    {"/interface bridge", "网桥", true},
    {"/interface bridge port", "网桥端口", true},
    {"/interface vlan", "VLAN接口", true},
    {"/interface list", "接口列表", true},
    {"/interface list member", "接口列表成员", true},
    {"/interface pppoe-client", "PPPoE 客户端", true},
    {"/interface pppoe-server server", "PPPoE 服务器", true},
    {"/interface pptp-server server", "PPTP 服务器", false},
    {"/interface l2tp-server server", "L2TP 服务器", false},
    {"/interface wireguard", "WireGuard 接口", true},
    {"/interface wireguard peers", "WireGuard 客户端", true},
    {"/ppp secret", "PPP 帐号", true},
    {"/ppp profile", "PPP 配置", true},
    {"/queue simple", "简单队列", false},
    {"/queue tree", "队列树", false},
    {"/queue type", "队列类型", true},
    {"/system scheduler", "计划任务", true},
    {"/system script", "系统脚本", true},
    {"/user", "管理员帐号", true},
}};

const MenuName* known_menu(std::string_view path) {
    const auto found = std::find_if(menu_names.begin(), menu_names.end(),
                                    [&](const MenuName& m) { return m.path == path; });
    return found == menu_names.end() ? nullptr : &*found;
}

// Commands that change the router, and those that only look.
constexpr std::array<std::string_view, 7> changing = {"add", "set", "unset", "move", "remove", "disable", "enable"};
constexpr std::array<std::string_view, 3> stopping = {"reset-configuration", "reboot", "shutdown"};
constexpr std::array<std::string_view, 9> looking = {"print", "export", "find",       "get",   "monitor",
                                                     "ping",  "edit",   "monitor-traffic", "comment"};

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool is_path_word(std::string_view w) {
    return !w.empty() && w.find_first_of("=\"[{($:") == std::string_view::npos;
}

std::string unquoted(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

struct Counts {
    std::string path;
    int add = 0, placed = 0, set = 0, settings = 0, unset = 0, move = 0, remove = 0, disable = 0, enable = 0;
    std::vector<std::string> set_notes, disable_notes, enable_notes, remove_notes;
};

struct Warning {
    std::string text;  // what happens, after the line numbers
    std::string menu;  // removals of one menu share a line
    std::vector<int> lines;
};

class Reader {
public:
    void read(std::string_view text, int first_line, std::vector<std::string> menu) {
        std::vector<Problem> problems;  // the check reports these; the summary reads what it can
        Tokenizer tokens(text, first_line, problems);
        Statement s;
        while (tokens.next(s)) statement(s, menu);
    }

    std::vector<std::string> lines() const;

private:
    std::vector<Counts> menus_;
    std::vector<Warning> warnings_;

    Counts& counts(const std::string& path) {
        for (Counts& c : menus_)
            if (c.path == path) return c;
        menus_.push_back({});
        menus_.back().path = path;
        return menus_.back();
    }

    void warn(int line, std::string text, std::string menu = {}) {
        if (!menu.empty())
            for (Warning& w : warnings_)
                if (w.menu == menu) {
                    w.lines.push_back(line);
                    return;
                }
        warnings_.push_back({std::move(text), std::move(menu), {line}});
    }

    void blocks(const Statement& s, const std::vector<std::string>& menu) {
        for (const Token& t : s.tokens)
            for (const Nested& n : t.nested)
                if (n.open == '{') read(n.inner, n.line, menu);
    }

    void statement(const Statement& s, std::vector<std::string>& current);
    void command(const Statement& s, std::size_t verb, const std::string& path);
};

std::string path_of(const std::vector<std::string>& menu) {
    std::string path;
    for (const std::string& word : menu) (path += '/') += word;
    if (path.empty()) return "/";
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/') path[i] = ' ';
    return path;
}

void Reader::statement(const Statement& s, std::vector<std::string>& current) {
    const std::string_view first = s.tokens.front().text;
    if (first.front() == ':') {  // :if, :foreach, :do ... run what their blocks hold
        blocks(s, current);
        return;
    }
    std::vector<std::string> menu = current;
    std::size_t i = 0;
    for (; i < s.tokens.size(); ++i) {
        std::string_view w = s.tokens[i].text;
        if (i == 0 && w.front() == '/') {
            menu.clear();
            w.remove_prefix(1);
        }
        if (!is_path_word(w) && !w.empty()) break;
        bool verb = false;
        // "/ip/firewall/filter/add" spells the path with slashes.
        for (std::size_t start = 0; start <= w.size();) {
            const std::size_t end = std::min(w.find('/', start), w.size());
            const std::string_view part = w.substr(start, end - start);
            start = end + 1;
            if (part.empty()) continue;
            if (one_of(changing, part) || one_of(stopping, part) || one_of(looking, part)) {
                verb = true;
                break;
            }
            if (part == "..") {
                if (!menu.empty()) menu.pop_back();
            } else {
                menu.emplace_back(part);
            }
        }
        if (verb) {
            const std::string_view last = w.substr(w.rfind('/') == std::string_view::npos ? 0 : w.rfind('/') + 1);
            if (one_of(looking, last)) return;
            command(s, i, path_of(menu));
            if (one_of(stopping, last)) return;
            blocks(s, menu);
            return;
        }
    }
    // Only path words: a menu to go on in. With arguments after them the
    // last word was a command this summary does not count.
    if (i == s.tokens.size()) current = std::move(menu);
}

void Reader::command(const Statement& s, std::size_t verb, const std::string& path) {
    std::string_view word = s.tokens[verb].text;
    if (const auto slash = word.rfind('/'); slash != std::string_view::npos) word.remove_prefix(slash + 1);
    const int line = s.tokens[verb].line;
    if (word == "reset-configuration") return warn(line, "清空路由器的全部配置 (reset-configuration)");
    if (word == "reboot") return warn(line, "重启路由器 (reboot)");
    if (word == "shutdown") return warn(line, "关闭路由器 (shutdown)");

    // Which item the command works on: the item named after it, or what its
    // [find ...] looks for.
    std::string note;
    bool placed = false;
    for (std::size_t k = verb + 1; k < s.tokens.size(); ++k) {
        const Token& t = s.tokens[k];
        if (t.text.starts_with("place-before=")) placed = true;
        if (!note.empty()) continue;
        if (!t.nested.empty() && t.text.front() == '[') {
            const std::string_view inner = t.nested.front().inner;
            for (const auto& [key, shown] : {std::pair<std::string_view, std::string_view>{"action=fasttrack-connection", "fasttrack"}}) {
                if (inner.find(key) != std::string_view::npos) note = shown;
            }
            for (std::string_view key : {"comment=", "name="}) {
                const auto at = inner.find(key);
                if (!note.empty() || at == std::string_view::npos) continue;
                std::string_view value = inner.substr(at + key.size());
                value = value.substr(0, value.find_first_of(" ]"));
                note = unquoted(value);
            }
            if (note.empty()) note = "查找到的条目";
        } else if (t.text.find('=') == std::string_view::npos && t.nested.empty() && t.text.front() != '$') {
            note = unquoted(t.text);
        }
    }
    Counts& c = counts(path);
    const auto noted = [&](std::vector<std::string>& notes) {
        if (!note.empty() && std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
    };
    if (word == "add") {
        ++c.add;
        if (placed) ++c.placed;
    } else if (word == "set") {
        if (note.empty()) {
            ++c.settings;
        } else {
            ++c.set;
            noted(c.set_notes);
        }
    } else if (word == "unset") {
        ++c.unset;
    } else if (word == "move") {
        ++c.move;
    } else if (word == "remove") {
        ++c.remove;
        noted(c.remove_notes);
        warn(line, "删除" + menu_title(path) + "中已有的条目 (remove)", path);
    } else if (word == "disable") {
        ++c.disable;
        noted(c.disable_notes);
    } else if (word == "enable") {
        ++c.enable;
        noted(c.enable_notes);
    }
}

std::string with_notes(std::string part, const std::vector<std::string>& notes) {
    if (notes.empty()) return part;
    part += " (";
    for (std::size_t i = 0; i < notes.size() && i < 3; ++i) part += (i ? ", " : "") + notes[i];
    if (notes.size() > 3) part += " 等";
    return part + ")";
}

std::string line_numbers(const std::vector<int>& lines) {
    std::string text = "第 ";
    for (std::size_t i = 0; i < lines.size() && i < 5; ++i) text += (i ? "、" : "") + std::to_string(lines[i]);
    if (lines.size() > 5) text += " 等 " + std::to_string(lines.size()) + " 处";
    else text += " 行";
    return text;
}

std::vector<std::string> Reader::lines() const {
    std::vector<std::string> out;
    for (const Warning& w : warnings_) out.push_back("警告: " + line_numbers(w.lines) + w.text);
    for (const Counts& c : menus_) {
        const MenuName* known = known_menu(c.path);
        const std::string unit = known && known->things ? " 个" : " 条";
        const auto count = [&](const char* verb, int n) { return verb + (" " + std::to_string(n)) + unit; };
        std::vector<std::string> parts;
        if (c.add > 0) {
            std::string part = count("新增", c.add);
            if (c.placed == c.add || c.move > 0) part += "并置顶";
            else if (c.placed > 0) part += " (" + std::to_string(c.placed) + unit + "置顶)";
            parts.push_back(part);
        } else if (c.move > 0) {
            parts.push_back(count("移动", c.move));
        }
        if (c.set > 0) parts.push_back(with_notes(count("修改", c.set), c.set_notes));
        if (c.settings > 0 || c.unset > 0) parts.push_back("修改设置");
        if (c.remove > 0) parts.push_back(with_notes("删除 " + std::to_string(c.remove) + " 处", c.remove_notes));
        if (c.disable > 0) parts.push_back(with_notes(count("禁用", c.disable), c.disable_notes));
        if (c.enable > 0) parts.push_back(with_notes(count("启用", c.enable), c.enable_notes));
        std::string line = menu_title(c.path) + ": ";
        for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "; " : "") + parts[i];
        out.push_back(line);
    }
    return out;
}

}  // namespace

std::string menu_title(std::string_view path) {
    if (const MenuName* known = known_menu(path)) return std::string(known->title);
    return std::string(path);
}

std::vector<std::string> change_summary(std::string_view script) {
    Reader reader;
    reader.read(script, 1, {});
    return reader.lines();
}

}  // namespace orvex::checker
