// One generator page as widgets, built from its declaration. A press reads
// the widgets into a PageState, runs the action and writes back what changed.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "pages/registry.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;
class QTreeWidget;

namespace orvex::shell {

class TextFill;

class PageView : public QWidget {
    Q_OBJECT
public:
    PageView(const Page& page, Environment& env, QWidget* parent = nullptr);

    const Page& page() const { return page_; }
    PageState read() const;
    // Writes into the widgets every control whose state differs from `before`.
    void apply(const PageState& before, const PageState& after);
    // Runs the event of control `index` as the user's click or press would.
    void run(int index);
    // Runs the page's own start-up, if it has one.
    void start();
    // Shows these values (a remembered page, or its defaults) as if typed:
    // a box whose click has an event runs it when its state changed, so the
    // fields it governs follow it.
    void show_values(const PageState& values);
    void restore_defaults();

    QPlainTextEdit* output_box() const { return output_; }
    // Whether a long output is still going into the box (it shows its end,
    // and read() has all of it, meanwhile).
    bool output_filling() const;

    // Where "保存脚本" asks for the file name: a save dialog unless replaced
    // (tests answer it themselves). An empty answer saves nothing.
    // Shows the generate buttons of that release only; the others stay
    // declared but hidden, so presses by name still reach them. Where a
    // group has no script for the release, a note says so in their place.
    void show_release(gen::Family release);
    gen::Family release() const { return release_; }
    // The families of the button whose press wrote the output box; nothing
    // once a person has typed or pasted into it.
    std::optional<gen::Families> output_families() const { return output_families_; }

    // "检查脚本": checks the output box off the window's thread; the result
    // comes as a message box. While it runs the button shows it is busy and
    // a cancel button stands beside it.
    void check_output();
    bool checking() const { return check_running_ != nullptr; }
    void cancel_check();

    using FileChooser = std::function<QString(const QString& suggested)>;
    void set_file_chooser(FileChooser chooser) { choose_file_ = std::move(chooser); }
    void save_script();
    // The folder the save dialogs start in, shared by every page and kept
    // by the window; the program folder while none is set.
    void set_save_folder(QString* folder) { save_folder_ = folder; }
    // The file name "保存脚本" proposes for what the box holds: the page's
    // caption and the release that wrote the script.
    QString proposed_file_name() const;

    // The line between the input and the output groups.
    QSplitter* splitter() const { return splitter_; }
    // What the script in the output box does to the router, one line each.
    QPlainTextEdit* change_summary_box() const { return summary_; }

signals:
    // A button of the page was pressed and its action has run.
    void pressed();
    // The check of the output box has said what it found, or was cancelled.
    void check_done();

private:
    const Page& page_;
    Environment& env_;
    std::vector<QWidget*> widgets_;  // one per control, by index
    std::vector<std::vector<std::vector<std::string>>> rows_;  // line lists, by control index
    QPlainTextEdit* output_ = nullptr;
    QLabel* line_count_ = nullptr;
    TextFill* output_fill_ = nullptr;
    FileChooser choose_file_;
    QString* save_folder_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QTimer* summary_timer_ = nullptr;
    bool show_start_ = false;  // a new script waits to be shown from its first line
    QString written_by_;  // the release of the script in the box, as "7X"; "" when unknown
    // The output box's text as last written, while no one has edited it since:
    // a press then need not read a long script back out of the box.
    std::shared_ptr<const std::string> output_written_;
    bool applying_ = false;
    std::map<int, QString> own_tips_;  // checked fields: the tooltip shown while the value fits
    gen::Family release_ = gen::Family::v7;
    std::optional<gen::Families> output_families_;
    QString written_first_line_;  // of the script the last declared press wrote
    QGroupBox* input_group_ = nullptr;
    std::vector<std::pair<QGroupBox*, QString>> group_titles_;  // as declared
    std::map<std::string, QLabel*> no_script_notes_;  // by group path
    QPushButton* check_button_ = nullptr;
    QPushButton* cancel_check_ = nullptr;
    std::shared_ptr<bool> check_running_;  // false once cancelled; the thread's result is then dropped

    // Refuses a generate press that would misread a number or write an empty
    // secret, and asks once before one from a page with red fields.
    bool may_press(int index);
    void finish_check(const std::shared_ptr<bool>& run, bool passed, const std::string& text);

    // The output box follows the page's own controls; the common buttons follow it.
    int common_first() const { return page_.find(page_.output_name); }
    // Runs `action` on the page's values and shows what it changed; true
    // when the output box's text changed.
    bool run_action(const Action& action);
    // The output box's text as read() gives it, without reading the rest.
    std::string output_text() const;
    std::vector<std::vector<int>> rows() const;
    void build_input_group(QWidget* area);
    QWidget* build_output_group();
    QWidget* make_widget(int index);
    void connect_event(int index);
    bool is_checked_field(int index) const;
    void watch_value(int index);
    void show_finding(int index);  // the red frame and the reason, or the field's own look
    QGridLayout* group_layout(const std::string& path, QGridLayout* root,
                              std::vector<std::pair<std::string, QGridLayout*>>& groups);
    QWidget* build_change_summary();
    void show_change_summary();
    void show_output_start();
    void fill_list(QTreeWidget* list, const std::vector<std::vector<std::string>>& before,
                   const std::vector<std::vector<std::string>>& after);
};

}  // namespace orvex::shell
