// The bridge between real widgets and the page model, once per control
// kind: the user changes a widget, presses, and the action sees the change;
// what the action writes back shows in the widget.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>
#include <optional>

#include "pages/registry.h"
#include "shell/page_view.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

using namespace orvex;

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct Case {
    const char* kind;
    std::function<void(QWidget& page)> change;          // what the user does to the widget
    std::function<void(const PageState& read)> check_read;  // what the press saw
    std::function<void(PageState& state)> write;         // what the action writes back
    std::function<void(QWidget& page)> check_shown;      // what the widget shows then
    Rows rows = {};                                      // the line list's rows before the change
};

template <typename T>
T& widget(QWidget& page, const char* name) {
    return *orvex::test::named_child<T>(page, name);
}

const Case cases[] = {
    {"edit",
     [](QWidget& p) { widget<QLineEdit>(p, "edit").setText(" typed "); },
     [](const PageState& s) { EXPECT_EQ(s.raw("edit_key"), " typed "); },
     [](PageState& s) { s.set_text("edit_key", "written"); },
     [](QWidget& p) { EXPECT_EQ(widget<QLineEdit>(p, "edit").text(), "written"); }},
    {"multi-line edit",
     [](QWidget& p) { widget<QPlainTextEdit>(p, "multi").setPlainText("one\ntwo"); },
     [](const PageState& s) { EXPECT_EQ(s.raw("multi_key"), "one\r\ntwo"); },
     [](PageState& s) { s.set_text("multi_key", "three\r\nfour\r\n"); },
     [](QWidget& p) { EXPECT_EQ(widget<QPlainTextEdit>(p, "multi").toPlainText(), "three\nfour\n"); }},
    {"check box",
     [](QWidget& p) { widget<QCheckBox>(p, "check").setChecked(true); },
     [](const PageState& s) { EXPECT_TRUE(s.checked("check")); },
     [](PageState& s) { s.set_checked("check", false); },
     [](QWidget& p) { EXPECT_FALSE(widget<QCheckBox>(p, "check").isChecked()); }},
    {"radio box",
     [](QWidget& p) { widget<QRadioButton>(p, "radio_b").click(); },
     [](const PageState& s) {
         EXPECT_FALSE(s.checked("radio_a"));
         EXPECT_TRUE(s.checked("radio_b"));
     },
     [](PageState& s) { s.set_checked("radio_a", true); },
     [](QWidget& p) {
         EXPECT_TRUE(widget<QRadioButton>(p, "radio_a").isChecked());
         EXPECT_FALSE(widget<QRadioButton>(p, "radio_b").isChecked());
     }},
    {"combo box",
     [](QWidget& p) { widget<QComboBox>(p, "combo").setCurrentIndex(2); },
     [](const PageState& s) { EXPECT_EQ(s.index("combo"), 2); },
     [](PageState& s) { s.at("combo").index = 1; },
     [](QWidget& p) { EXPECT_EQ(widget<QComboBox>(p, "combo").currentIndex(), 1); }},
    {"line list",
     [](QWidget& p) {
         auto& list = widget<QTreeWidget>(p, "list");
         list.setCurrentItem(list.topLevelItem(1));
     },
     [](const PageState& s) {
         EXPECT_EQ(s.at("list").rows, (Rows{{"a", "b"}, {"c", "d"}}));
         EXPECT_EQ(s.at("list").selected, 1);
     },
     [](PageState& s) {
         s.at("list").rows = {{"e", "f"}, {"c", "d"}, {"g", "h"}};
         s.at("list").selected = 2;
     },
     [](QWidget& p) {
         auto& list = widget<QTreeWidget>(p, "list");
         ASSERT_EQ(list.topLevelItemCount(), 3);
         EXPECT_EQ(list.topLevelItem(0)->text(0), "e");
         EXPECT_EQ(list.topLevelItem(2)->text(1), "h");
         EXPECT_TRUE(list.topLevelItem(2)->isSelected());
         EXPECT_FALSE(list.topLevelItem(1)->isSelected());
     },
     {{"a", "b"}, {"c", "d"}}},
};

// A page with one control of each kind and a button that notes what it read
// and then does what the case writes.
struct BridgePage {
    explicit BridgePage(const Case& c)
        : page(pages::make_page(
              {"bridge", {"menu", "bridge"}, "bridge", "bridge", "out", {"copy", "winbox", "terminal", "site"}},
              {
                  edit("edit", "edit_key", "", "start"),
                  edit("multi", "multi_key", "", "a\r\nb").multi(),
                  check("check", "", "", false),
                  radio("radio_a", "", "", true, "g"),
                  radio("radio_b", "", "", false, "g"),
                  combo("combo", "", "", {"zero", "one", "two"}),
                  list("list", {"A", "B"}),
                  button("press", "", [this](PageContext& context) {
                      read.emplace(context.state);
                      if (setting_rows) context.state.at("list").rows = rows;
                      else current->write(context.state);
                  }),
              })),
          env{dialogs, desktop, random, [] { return Date{}; }, "/tmp/orvex-run"},
          view(page, env),
          current(&c),
          rows(c.rows) {}

    void press() { widget<QPushButton>(view, "press").click(); }

    // Puts rows into the line list as an action would, before the user acts.
    void fill_rows() {
        if (rows.empty()) return;
        setting_rows = true;
        press();
        setting_rows = false;
    }

    Page page;
    test::RecordingDialogs dialogs;
    test::RecordingDesktop desktop;
    Random random{1};
    Environment env;
    shell::PageView view;
    const Case* current;
    Rows rows;
    bool setting_rows = false;
    std::optional<PageState> read;
};

}  // namespace

TEST(WidgetBridge, EachControlKindIsReadFromItsWidgetAndWrittenBack) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BridgePage p(c);
        p.fill_rows();
        c.change(p.view);
        p.read.reset();
        p.press();
        ASSERT_TRUE(p.read.has_value());
        c.check_read(*p.read);
        c.check_shown(p.view);
    }
}

// A missing name fails the test that looks for it, naming the widget and
// where it was looked for; a present one is found whatever its depth.
TEST(WidgetLookup, FindsByNameOrFailsNamingIt) {
    QWidget holder;
    holder.setObjectName("holder");
    auto* inner = new QWidget(&holder);
    auto* edit = new QLineEdit(inner);
    edit->setObjectName(QString::fromUtf8("编辑框_深处"));
    EXPECT_EQ(orvex::test::named_child<QLineEdit>(holder, QString::fromUtf8("编辑框_深处")), edit);
    for (const char* missing : {"编辑框_没有", "编辑框"}) {
        try {
            orvex::test::named_child<QLineEdit>(holder, QString::fromUtf8(missing));
            ADD_FAILURE() << "found " << missing;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "no widget " + std::string(missing) + " in holder");
        }
    }
    // The right name on a widget of another kind is no match either.
    EXPECT_THROW(orvex::test::named_child<QCheckBox>(holder, QString::fromUtf8("编辑框_深处")), std::runtime_error);
}
