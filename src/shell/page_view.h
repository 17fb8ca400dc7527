// One generator page as widgets, built from its declaration. A press reads
// the widgets into a PageState, runs the action and writes back what changed.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pages/page_model.h"
#include "pages/registry.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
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
    bool show_start_ = false;
    QString written_by_;  // the release of the script in the box, as "7X"; "" when unknown  // a new script waits to be shown from its first line
    // The output box's text as last written, while no one has edited it since:
    // a press then need not read a long script back out of the box.
    std::optional<std::string> output_written_;
    bool applying_ = false;
    std::map<int, QString> own_tips_;  // checked fields: the tooltip shown while the value fits

    // The output box follows the page's own controls; the common buttons follow it.
    int common_first() const { return page_.find(page_.output_name); }
    void run_action(const Action& action);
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
