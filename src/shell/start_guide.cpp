#include "shell/start_guide.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "generators/family.h"
#include "pages/registry.h"

namespace orvex::shell {

namespace {

QString escaped(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); }

// A menu title without its access key: "&V.VPN" reads "VPN".
QString menu_words(const std::string& menu) {
    QString title = QString::fromStdString(menu);
    if (title.startsWith('&') && title.size() > 2 && title[2] == '.') title = title.mid(3);
    return title.remove('&');
}

// The page links of each menu, menus and pages in the order of the page list.
std::vector<std::pair<QString, QStringList>> page_groups() {
    std::vector<std::pair<QString, QStringList>> groups;
    for (const Page& page : pages::all_pages()) {
        const QString title = menu_words(page.menu_item.menu);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == title; });
        if (group == groups.end()) group = groups.insert(groups.end(), {title, {}});
        group->second << QStringLiteral("<a href=\"page:%1\">%2</a>").arg(QString::fromStdString(page.id), escaped(page.caption));
    }
    return groups;
}

}  // namespace

QString start_guide_html() {
    QString html = QStringLiteral(
        "<h2>Orvex：RouterOS 脚本生成器</h2>"
        "<p>在页面上填写参数，点击生成按钮，输出框里就是可以直接粘贴到路由器终端运行的脚本。"
        "点击“复制生成脚本”把它放到剪贴板，再到 Winbox 的 New Terminal 里粘贴。</p>"
        "<h3>页面</h3>");
    for (const auto& [title, links] : page_groups())
        html += QStringLiteral("<p><b>%1</b>：").arg(title) + links.join(QStringLiteral("　")) + QStringLiteral("</p>");
    QStringList families;
    for (gen::Family f : {gen::Family::v2_9, gen::Family::v3, gen::Family::v6, gen::Family::v7})
        families << QString::fromLatin1(gen::family_label(f).data(), static_cast<qsizetype>(gen::family_label(f).size()));
    html += QStringLiteral(
                "<h3>RouterOS 版本</h3>"
                "<p>脚本按 RouterOS 的版本系列生成：%1。每个生成按钮上写着它所针对的系列，"
                "请选择与您的路由器相同的系列。</p>")
                .arg(families.join(QStringLiteral("、")));
    html += QStringLiteral(
        "<h3>键盘</h3>"
        "<p><b>Alt</b> 加菜单上带下划线的字母打开菜单，再按项目前的字母打开页面；"
        "<b>Tab</b> / <b>Shift+Tab</b> 在输入框之间移动；"
        "<b>空格</b> 按下焦点所在的按钮或勾选框；"
        "在输出框中 <b>Ctrl+A</b> 全选、<b>Ctrl+C</b> 复制。</p>");
    return html;
}

std::optional<std::string> guide_link_page(const QString& link) {
    if (!link.startsWith(QStringLiteral("page:"))) return std::nullopt;
    const std::string id = link.mid(5).toStdString();
    for (const Page& page : pages::all_pages())
        if (page.id == id) return id;
    return std::nullopt;
}

}  // namespace orvex::shell
