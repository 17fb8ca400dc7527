#include "shell/page_view.h"

#include "shell/fatal_error.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "pages/carrier_label.h"
#include "runtime/private_file.h"
#include "pages/common_actions.h"
#include "pages/press_check.h"
#include "checker/change_summary.h"
#include "pages/remembered_values.h"
#include "pages/value_check.h"
#include "platform/qt_text.h"
#include "shell/qr_view.h"
#include "shell/text_fill.h"

namespace orvex::shell {

namespace {

using platform::from_widget_text;
using platform::qs;
using platform::to_widget_text;

constexpr std::size_t buttons_per_row = 4;

// The page as it looks at the window's smallest size.
constexpr int page_margin = 4;
constexpr int input_group_height = 433;
constexpr int input_group_least_height = 120;  // the scroll area does the rest
constexpr int output_group_height = 162;
constexpr QSize common_button_size(96, 24);
constexpr int hint_least_chars = 16;
constexpr int line_edit_room = 16;  // frame, text margins and the caret

// The frame of a field whose value lacks its form; only the border changes,
// so the box keeps its own colours.
constexpr const char* finding_frame = "border: 2px solid rgb(220, 0, 0);";

// Past this size the summary is not counted as the box changes: a batch of
// accounts that large changes nothing but accounts.
constexpr std::size_t summary_max_bytes = std::size_t{8} << 20;
constexpr int summary_width = 230;
constexpr int summary_delay_ms = 250;

constexpr const char* nothing_to_save_text = "输出框中没有脚本，没有可保存的内容。\r\n\r\n请先填写参数并点击生成按钮。";

// Lone fields sit in a grid of caption, field and hint; a wider window
// widens the hints as much as the fields, so they unwrap.
void share_field_and_hint_columns(QGridLayout* grid) {
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

// Long texts wrap, yet a squeezed row never turns one into a column of
// single characters: a short text keeps its width, a long one a phrase's.
void wrap_no_narrower_than_a_phrase(QLabel* label) {
    label->setWordWrap(true);
    const QFontMetrics metrics(label->font());
    label->setMinimumWidth(std::min(metrics.horizontalAdvance(label->text()) + 2,
                                    metrics.averageCharWidth() * hint_least_chars));
}

}  // namespace

PageView::PageView(const Page& page, Environment& env, QWidget* parent)
    : QWidget(parent), page_(page), env_(env) {
    setObjectName(qs("page_" + page.id));
    widgets_.resize(page.controls.size(), nullptr);
    rows_.resize(page.controls.size());

    // The input group keeps its height; the output group below it takes
    // whatever the window gives beyond its smallest size. The user may move
    // the line between them.
    auto* split = splitter_ = new QSplitter(Qt::Vertical);
    split->setObjectName("pageSplitter");
    split->setChildrenCollapsible(false);
    split->setHandleWidth(2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(page_margin, page_margin, page_margin, page_margin);
    outer->addWidget(split);

    auto* input = new QGroupBox(qs(page.group_caption));
    input->setObjectName("inputGroup");
    input_group_ = input;
    input->setAutoFillBackground(true);
    input->setPalette(QApplication::palette());
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* area = new QWidget;
    build_input_group(area);
    scroll->setWidget(area);
    auto* input_layout = new QVBoxLayout(input);
    input_layout->setContentsMargins(4, 0, 4, 4);
    input_layout->addWidget(scroll);
    input->setMinimumHeight(input_group_least_height);

    split->addWidget(input);
    split->addWidget(build_output_group());
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({input_group_height, output_group_height});
    for (int i = 0; i < static_cast<int>(page.controls.size()); ++i) {
        connect_event(i);
        watch_value(i);
    }
    const PageState initial(page);
    for (int i = 0; i < static_cast<int>(page.controls.size()); ++i) {
        if (QWidget* w = widgets_[static_cast<std::size_t>(i)]) w->setEnabled(initial.at(i).enabled);
        if (initial.at(i).left >= 0)
            if (auto* l = qobject_cast<QLabel*>(widgets_[static_cast<std::size_t>(i)])) {
                l->setIndent(initial.at(i).left);
                l->setMinimumWidth(l->minimumWidth() + initial.at(i).left);
            }
    }
    show_release(release_);
}

QGridLayout* PageView::group_layout(const std::string& path, QGridLayout* root,
                                    std::vector<std::pair<std::string, QGridLayout*>>& groups) {
    if (path.empty()) return root;
    for (auto& [name, grid] : groups)
        if (name == path) return grid;
    const auto slash = path.rfind(group_separator);
    QGridLayout* parent =
        group_layout(slash == std::string::npos ? "" : path.substr(0, slash), root, groups);
    auto* box = new QGroupBox(qs(slash == std::string::npos ? path : path.substr(slash + 1)));
    auto* grid = new QGridLayout(box);
    share_field_and_hint_columns(grid);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    parent->addWidget(box, parent->rowCount(), 0, 1, -1);
    groups.emplace_back(path, grid);
    group_titles_.emplace_back(box, box->title());
    return grid;
}

// Controls that share one row: a control and those declared beside it, or
// a run of buttons.
std::vector<std::vector<int>> PageView::rows() const {
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < common_first(); ++i) {  // the output box and common buttons come last
        const Control& c = page_.controls[static_cast<std::size_t>(i)];
        if (!rows.empty()) {
            const Control& last = page_.controls[static_cast<std::size_t>(rows.back().back())];
            const bool button_run = c.kind == Kind::button && last.kind == Kind::button &&
                                    rows.back().size() < buttons_per_row && !c.row_start;
            if (last.group == c.group && (c.same_row || button_run)) {
                rows.back().push_back(i);
                continue;
            }
        }
        rows.push_back({i});
    }
    return rows;
}

void PageView::build_input_group(QWidget* area) {
    auto* root = new QGridLayout(area);
    share_field_and_hint_columns(root);
    root->setContentsMargins(4, 2, 4, 2);
    root->setVerticalSpacing(3);
    std::vector<std::pair<std::string, QGridLayout*>> groups;
    std::map<std::string, QButtonGroup*> radio_groups;

    for (const std::vector<int>& row : rows()) {
        const Control& first = page_.controls[static_cast<std::size_t>(row.front())];
        QGridLayout* grid = group_layout(first.group, root, groups);
        const int line = grid->rowCount();
        // A lone field lines up with the fields above it: caption, field, hint.
        const bool aligned = row.size() == 1 && (first.kind == Kind::edit || first.kind == Kind::combo ||
                                                 first.kind == Kind::list);
        QHBoxLayout* across = nullptr;
        if (!aligned) {
            across = new QHBoxLayout;
            grid->addLayout(across, line, 0, 1, -1);
        }
        int column = 0;
        const auto place = [&](QWidget* w, Qt::Alignment alignment = {}, int stretch = 0) {
            if (across) across->addWidget(w, stretch, alignment);
            else grid->addWidget(w, line, column++, alignment);
        };
        bool ends_in_hint = false;
        for (int i : row) {
            const Control& c = page_.controls[static_cast<std::size_t>(i)];
            if (c.kind == Kind::button && !c.families.empty() && !no_script_notes_.count(c.group)) {
                // Where the group's generate buttons start: said when none serves the release.
                auto* note = new QLabel;
                note->setObjectName("noScriptNote");
                note->setStyleSheet("color: rgb(160, 0, 0);");
                note->hide();
                no_script_notes_[c.group] = note;
                place(note);
            }
            QWidget* w = make_widget(i);
            if (!c.caption.empty() && (c.kind == Kind::edit || c.kind == Kind::combo || c.kind == Kind::list)) {
                auto* caption = new QLabel(qs(c.caption));
                caption->setBuddy(w);
                place(caption, Qt::AlignRight | Qt::AlignVCenter);
            }
            place(w);
            if (c.kind == Kind::edit && c.holds_secret && !c.multiline) {
                auto* show = new QCheckBox(QStringLiteral("显示"));
                show->setObjectName(qs(c.name + "_显示"));
                auto* field = static_cast<QLineEdit*>(w);
                connect(show, &QCheckBox::toggled, field, [field](bool on) {
                    field->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
                });
                place(show);
            }
            ends_in_hint = !c.hint.empty();
            if (ends_in_hint) {
                // A hint at the end of a row takes the room left there, so
                // it wraps only when the window is too narrow for it.
                auto* hint = new QLabel(qs(c.hint));
                wrap_no_narrower_than_a_phrase(hint);
                place(hint, {}, i == row.back() ? 1 : 0);
            }
            if (c.kind == Kind::radio) {
                auto*& group = radio_groups[c.radio_group];
                if (!group) group = new QButtonGroup(this);
                group->addButton(static_cast<QRadioButton*>(w));
            }
        }
        if (across && first.kind != Kind::label && !ends_in_hint) across->addStretch(1);
    }
    root->setRowStretch(root->rowCount(), 1);
}

QWidget* PageView::make_widget(int index) {
    const Control& c = page_.controls[static_cast<std::size_t>(index)];
    QWidget* w = nullptr;
    switch (c.kind) {
        case Kind::edit:
            if (c.multiline) {
                auto* e = new QPlainTextEdit(to_widget_text(c.initial));
                e->setMinimumHeight(80);
                w = e;
            } else {
                auto* e = new QLineEdit(qs(c.initial));
                e->setMaxLength(static_cast<int>(max_line_chars));
                if (c.holds_secret) {
                    // Masked, and never kept: after a restart it is empty and says so.
                    e->setEchoMode(QLineEdit::Password);
                    if (c.must_fill) e->setPlaceholderText(QStringLiteral("需重新输入"));
                }
                e->setAlignment(Qt::AlignCenter);
                // Wide enough for its first value, whatever the row beside it wants.
                e->setMinimumWidth(std::max(e->minimumSizeHint().width(),
                                            e->fontMetrics().horizontalAdvance(e->text()) + line_edit_room));
                w = e;
            }
            break;
        case Kind::check:
        case Kind::radio: {
            QAbstractButton* b = c.kind == Kind::check
                                     ? static_cast<QAbstractButton*>(new QCheckBox(qs(c.caption)))
                                     : new QRadioButton(qs(c.caption));
            b->setChecked(c.initial == "1");
            w = b;
            break;
        }
        case Kind::combo: {
            auto* box = new QComboBox;
            for (const auto& item : c.items) box->addItem(qs(item));
            box->setCurrentIndex(QString::fromStdString(c.initial).toInt());
            w = box;
            break;
        }
        case Kind::list: {
            auto* list = new QTreeWidget;
            QStringList titles;
            for (const auto& t : c.items) titles << qs(t);
            list->setHeaderLabels(titles);
            list->setRootIsDecorated(false);
            list->setUniformRowHeights(true);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            for (int col = 0; col < titles.size(); ++col) list->setColumnWidth(col, 120);
            list->setFixedSize(488, 137);
            w = list;
            break;
        }
        case Kind::button: {
            auto* b = new QPushButton(qs(c.caption));
            b->setAutoDefault(true);  // Return presses it, as Space does
            w = b;
            break;
        }
        case Kind::label: {
            auto* l = new QLabel(to_widget_text(c.caption));
            if (c.name == pages::carrier_lists_label_name) {
                const auto [text, tip] = pages::carrier_lists_text(env_.run_directory);
                l->setText(qs(text));
                l->setToolTip(qs(tip));
            }
            wrap_no_narrower_than_a_phrase(l);
            w = l;
            break;
        }
        case Kind::qr: w = new QrView; break;
        case Kind::output: return nullptr;
    }
    if (!c.name.empty()) w->setObjectName(qs(c.name));
    widgets_[static_cast<std::size_t>(index)] = w;
    return w;
}

QWidget* PageView::build_output_group() {
    auto* group = new QGroupBox(qs(page_.output_note));  // a note, when the page has one, on the frame
    group->setObjectName("outputGroup");
    group->setAutoFillBackground(true);
    group->setPalette(QApplication::palette());
    output_ = new QPlainTextEdit;
    output_->setObjectName(qs(page_.output_name));
    // Tab moves on, as everywhere else in the window: a tab typed into a
    // script to be pasted is never wanted.
    output_->setTabChangesFocus(true);
    output_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Script lines are long and meant to be read as lines: one per row, in
    // columns that line up.
    output_->setLineWrapMode(QPlainTextEdit::NoWrap);
    output_->setWordWrapMode(QTextOption::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(output_->font().pointSizeF());
    output_->setFont(fixed);
    output_->setStyleSheet("QPlainTextEdit { color: rgb(255, 0, 0); background: rgb(255, 255, 255); }");
    widgets_[static_cast<std::size_t>(page_.find(page_.output_name))] = output_;
    output_fill_ = new TextFill(output_);
    connect(output_->document(), &QTextDocument::contentsChanged, this, [this] {
        if (output_fill_->busy()) return;
        output_written_.reset();
        // A script pasted over the written one: no button wrote it. Lines
        // added to a written script leave its first line, and its release.
        if (output_families_ && output_->document()->firstBlock().text() != written_first_line_)
            output_families_.reset();
    });
    connect(output_fill_, &TextFill::changed, this, [this] {
        if (!output_fill_->busy() && show_start_) show_output_start();
    });

    // The common buttons: every control the page declares after its output box.
    auto* common = new QGroupBox;
    auto* column = new QVBoxLayout(common);
    column->setContentsMargins(11, 8, 11, 4);
    column->setSpacing(4);
    for (std::size_t k = static_cast<std::size_t>(common_first()) + 1; k < page_.controls.size(); ++k) {
        const Control& c = page_.controls[k];
        auto* b = new QPushButton(qs(c.caption));
        b->setAutoDefault(true);  // Return presses it, as Space does
        b->setObjectName(qs(c.name));
        b->setMinimumSize(common_button_size);
        column->addWidget(b);
        widgets_[k] = b;
        if (c.name == pages::check_button_name) {
            check_button_ = b;
            cancel_check_ = new QPushButton(QStringLiteral("取消检查"));
            cancel_check_->setObjectName("cancelCheckButton");
            cancel_check_->setMinimumSize(common_button_size);
            cancel_check_->hide();
            connect(cancel_check_, &QPushButton::clicked, this, &PageView::cancel_check);
            column->addWidget(cancel_check_);
        }
    }
    // Saving belongs to the window only: the command line writes files itself.
    auto* save = new QPushButton(QStringLiteral("保存脚本"));
    save->setAutoDefault(true);
    save->setObjectName("saveScriptButton");
    save->setMinimumSize(common_button_size);
    save->setToolTip(QStringLiteral("把输出框中的脚本保存为 .rsc 文件 (Ctrl+S)"));
    connect(save, &QPushButton::clicked, this, &PageView::save_script);
    column->insertWidget(1, save);  // beside copy, the first common button
    column->addStretch(1);
    line_count_ = new QLabel;
    line_count_->setObjectName("outputLineCount");
    line_count_->setAlignment(Qt::AlignCenter);
    column->addWidget(line_count_);
    // While a long output goes in, the count is already that of all of it.
    const auto count_lines = [this] {
        const QTextDocument* document = output_->document();
        int lines = output_fill_->busy() ? output_fill_->lines()
                    : document->isEmpty()  ? 0
                                           : document->blockCount();
        // A script's last line ends with a line break: that break closes a
        // line, it does not begin one.
        const bool ends_in_break = output_fill_->busy()
                                       ? output_written_ && !output_written_->empty() && output_written_->back() == '\n'
                                       : lines > 1 && document->lastBlock().length() == 1;
        if (ends_in_break) --lines;
        line_count_->setText(QStringLiteral("共 %1 行").arg(lines));
    };
    // An empty box still has one block, so emptying and first filling count too.
    connect(output_->document(), &QTextDocument::contentsChanged, this, count_lines);
    connect(output_fill_, &TextFill::changed, this, count_lines);
    count_lines();

    auto* across = new QHBoxLayout(group);
    across->setContentsMargins(8, 8, 4, 6);
    across->setSpacing(7);
    across->addWidget(output_, 1);
    across->addWidget(build_change_summary(), 0);
    across->addWidget(common, 0);
    group->setMinimumHeight(group->minimumSizeHint().height());
    return group;
}

bool PageView::output_filling() const { return output_fill_->busy(); }

// The box's text as the user last saw it: the script as written, or as edited.
void PageView::show_output_start() {
    show_start_ = false;
    QTextCursor start = output_->textCursor();
    start.movePosition(QTextCursor::Start);
    output_->setTextCursor(start);
    output_->verticalScrollBar()->setValue(0);
    output_->horizontalScrollBar()->setValue(0);
}

QWidget* PageView::build_change_summary() {
    summary_ = new QPlainTextEdit;
    summary_->setObjectName("changeSummary");
    summary_->setReadOnly(true);
    summary_->setFocusPolicy(Qt::ClickFocus);  // Tab goes from the script to the buttons
    summary_->setFixedWidth(summary_width);
    summary_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    summary_->setToolTip(QStringLiteral("输出框中的脚本会对路由器做哪些改动 (从脚本本身统计)"));
    summary_timer_ = new QTimer(this);
    summary_timer_->setSingleShot(true);
    summary_timer_->setInterval(summary_delay_ms);
    connect(summary_timer_, &QTimer::timeout, this, &PageView::show_change_summary);
    // Typing into the box recounts once the typing pauses.
    connect(output_->document(), &QTextDocument::contentsChanged, summary_timer_, [this] {
        if (!output_fill_->busy()) summary_timer_->start();
    });
    connect(output_fill_, &TextFill::changed, summary_timer_, [this] {
        if (!output_fill_->busy()) summary_timer_->start();
    });
    return summary_;
}

void PageView::show_change_summary() {
    if (output_fill_->busy()) return;
    const std::string script = output_text();
    QString text;
    if (script.find_first_not_of(" \t\r\n") == std::string::npos) {
        text.clear();
    } else if (script.size() > summary_max_bytes) {
        text = QStringLiteral("脚本太长，不统计改动。");
    } else {
        const std::vector<std::string> lines = checker::change_summary(script);
        text = lines.empty() ? QStringLiteral("这个脚本不改动路由器的配置。") : QStringLiteral("这个脚本会:");
        for (const std::string& line : lines) text += QLatin1Char('\n') + qs(line);
    }
    if (summary_->toPlainText() != text) summary_->setPlainText(text);
}

QString PageView::proposed_file_name() const {
    // "多线PPPOE负载安装设置" -> "多线PPPOE负载": the words that tell the pages apart.
    QString name = qs(page_.caption);
    for (const QString& suffix : {QStringLiteral("安装设置"), QStringLiteral("设置")})
        if (name.endsWith(suffix) && name.size() > suffix.size()) {
            name.chop(suffix.size());
            break;
        }
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\s]")), QStringLiteral("_"));
    if (!written_by_.isEmpty()) name += QLatin1Char('-') + written_by_;
    return name + QStringLiteral(".rsc");
}

void PageView::save_script() {
    const std::string script = output_text();
    if (script.find_first_not_of(" \t\r\n") == std::string::npos) {
        env_.dialogs.message(nothing_to_save_text);
        return;
    }
    const QString folder = save_folder_ && !save_folder_->isEmpty() && QDir(*save_folder_).exists()
                               ? *save_folder_
                               : QString::fromStdString(env_.run_directory);
    const QString suggested = QDir(folder).filePath(proposed_file_name());
    QString path = choose_file_ ? choose_file_(suggested)
                                : QFileDialog::getSaveFileName(this, QStringLiteral("保存脚本"), suggested,
                                                               QStringLiteral("RouterOS 脚本 (*.rsc)"));
    if (path.isEmpty()) return;
    // A name typed without an extension gets the script's own.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".rsc");
    // CR LF throughout, whatever the box holds; written beside and renamed
    // over the target, so a failed write never leaves half a script. A
    // script may hold keys and passwords: owner-only, never through a link.
    const std::string text = from_widget_text(to_widget_text(script));
    if (const auto problem = runtime::write_private_file(QFile::encodeName(path).toStdString(), text)) {
        env_.dialogs.message("无法保存脚本到 " + path.toStdString() + "：\r\n" + *problem, "保存失败",
                             style::icon_warning);
        return;
    }
    if (save_folder_) *save_folder_ = QFileInfo(path).absolutePath();
    env_.dialogs.message("脚本已保存到 " + QDir::toNativeSeparators(path).toStdString(), "保存脚本");
}

bool PageView::is_checked_field(int index) const {
    const Control& c = page_.controls[static_cast<std::size_t>(index)];
    return c.kind == Kind::edit && (c.value_kind != ValueKind::none || c.must_fill) &&
           widgets_[static_cast<std::size_t>(index)];
}

// Fields with a form or a required mark are checked as they change, by the
// user or by an action writing back, and once now for their first value.
void PageView::watch_value(int index) {
    if (!is_checked_field(index)) return;
    QWidget* w = widgets_[static_cast<std::size_t>(index)];
    own_tips_.emplace(index, w->toolTip());
    if (auto* e = qobject_cast<QLineEdit*>(w))
        connect(e, &QLineEdit::textChanged, this, [this, index] { show_finding(index); });
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        connect(t, &QPlainTextEdit::textChanged, this, [this, index] { show_finding(index); });
    show_finding(index);
}

void PageView::show_finding(int index) {
    QWidget* w = widgets_[static_cast<std::size_t>(index)];
    std::string value;
    if (auto* e = qobject_cast<QLineEdit*>(w)) value = e->text().toStdString();
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) value = from_widget_text(t->toPlainText());
    const auto finding = value_finding(page_.controls[static_cast<std::size_t>(index)], value);
    const QString sheet =
        finding ? QStringLiteral("%1 { %2 }").arg(QLatin1String(w->metaObject()->className()), finding_frame) : QString();
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
    w->setToolTip(finding ? qs(*finding) : own_tips_.at(index));
}

void PageView::connect_event(int index) {
    QWidget* w = widgets_[static_cast<std::size_t>(index)];
    const Control& c = page_.controls[static_cast<std::size_t>(index)];
    if (!w || !c.on_event) return;
    const auto fire = [this, index] {
        if (!applying_) run(index);
    };
    if (w == check_button_) {
        connect(check_button_, &QAbstractButton::clicked, this, &PageView::check_output);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        connect(b, &QAbstractButton::clicked, this, fire);
        if (c.kind == Kind::button) connect(b, &QAbstractButton::clicked, this, &PageView::pressed);
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        connect(box, &QComboBox::currentIndexChanged, this, fire);
    } else if (auto* list = qobject_cast<QTreeWidget*>(w)) {
        // The current item moves before the selection does: select the new
        // row first, so the action reads the row the user chose.
        connect(list, &QTreeWidget::currentItemChanged, this,
                [list, fire](QTreeWidgetItem* now, QTreeWidgetItem* before) {
                    if (!now || now == before) return;
                    if (!now->isSelected()) {
                        list->clearSelection();
                        now->setSelected(true);
                    }
                    fire();
                });
    }
}

PageState PageView::read() const {
    PageState s(page_);
    for (int i = 0; i < static_cast<int>(page_.controls.size()); ++i) {
        QWidget* w = widgets_[static_cast<std::size_t>(i)];
        ControlState& st = s.at(i);
        if (!w) continue;
        st.enabled = !w->testAttribute(Qt::WA_ForceDisabled);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (st.left >= 0) st.left = l->indent();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            st.text = e->text().toStdString();
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            st.text = t == output_ ? output_text() : from_widget_text(t->toPlainText());
            if (t == output_) s.output_families = output_families_;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            st.checked = b->isChecked();
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            st.index = box->currentIndex();
        } else if (auto* codes = qobject_cast<QrView*>(w)) {
            st.rows = codes->clients();
            st.selected = codes->selected();
        } else if (auto* list = qobject_cast<QTreeWidget*>(w)) {
            st.rows = rows_[static_cast<std::size_t>(i)];
            st.selected = -1;
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                if (list->topLevelItem(r)->isSelected()) {
                    st.selected = r;
                    break;
                }
        }
    }
    return s;
}

void PageView::fill_list(QTreeWidget* list, const std::vector<std::vector<std::string>>& before,
                         const std::vector<std::vector<std::string>>& after) {
    // A password cell is never kept: after a restart it says it needs typing again.
    std::vector<bool> secret;
    const auto at = std::find(widgets_.begin(), widgets_.end(), list);
    if (at != widgets_.end())
        for (const std::string& key : page_.controls[static_cast<std::size_t>(at - widgets_.begin())].column_keys) {
            const int f = page_.find(key);
            secret.push_back(f >= 0 && page_.controls[static_cast<std::size_t>(f)].holds_secret);
        }
    const auto item = [&secret](const std::vector<std::string>& row) {
        QStringList columns;
        for (std::size_t col = 0; col < row.size(); ++col)
            columns << (row[col].empty() && col < secret.size() && secret[col] ? QStringLiteral("需重新输入")
                                                                                : qs(row[col]));
        return new QTreeWidgetItem(columns);
    };
    // Rows added at the end, the usual case, leave the rows shown alone.
    std::size_t kept = 0;
    if (after.size() >= before.size() && std::equal(before.begin(), before.end(), after.begin()))
        kept = before.size();
    else
        list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(after.size() - kept));
    for (std::size_t r = kept; r < after.size(); ++r) items << item(after[r]);
    list->addTopLevelItems(items);
}

void PageView::apply(const PageState& before, const PageState& after) {
    applying_ = true;
    for (int i = 0; i < static_cast<int>(page_.controls.size()); ++i) {
        QWidget* w = widgets_[static_cast<std::size_t>(i)];
        const ControlState& a = after.at(i);
        const ControlState& b = before.at(i);
        if (!w || a == b) continue;
        if (a.enabled != b.enabled) w->setEnabled(a.enabled);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (a.left != b.left && a.left >= 0) l->setIndent(a.left);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (a.text != b.text) e->setText(qs(a.text));
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            if (a.text != b.text && t == output_) {
                show_start_ = true;
                // One copy of a long script, shared by the box's fill and read().
                auto written = std::make_shared<const std::string>(a.text);
                output_fill_->write(written);
                output_written_ = std::move(written);
                if (output_fill_->busy()) emit output_fill_->changed();  // recount now the text is known
                else show_output_start();
            } else if (a.text != b.text) {
                t->setPlainText(to_widget_text(a.text));
                t->moveCursor(QTextCursor::End);  // appended text shows at the caret
            }
        } else if (auto* btn = qobject_cast<QAbstractButton*>(w)) {
            if (a.checked != b.checked) btn->setChecked(a.checked);
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (a.index != b.index) box->setCurrentIndex(a.index);
        } else if (auto* codes = qobject_cast<QrView*>(w)) {
            if (a.rows != b.rows) {
                codes->set_clients(a.rows);
                // New codes are what the user came for: scroll them into view
                // once the layout has taken their size.
                QTimer::singleShot(0, codes, [codes] {
                    for (QWidget* up = codes->parentWidget(); up; up = up->parentWidget())
                        if (auto* area = qobject_cast<QScrollArea*>(up)) {
                            area->ensureWidgetVisible(codes, 0, 0);
                            break;
                        }
                });
            }
            if (a.selected != codes->selected()) codes->select(a.selected);
        } else if (auto* list = qobject_cast<QTreeWidget*>(w)) {
            if (a.rows != b.rows) {
                fill_list(list, b.rows, a.rows);
                rows_[static_cast<std::size_t>(i)] = a.rows;
            }
            if (a.selected != b.selected || a.rows != b.rows) {
                list->clearSelection();
                if (a.selected >= 0 && a.selected < list->topLevelItemCount()) {
                    list->setCurrentItem(list->topLevelItem(a.selected));
                    list->topLevelItem(a.selected)->setSelected(true);
                }
            }
        }
    }
    applying_ = false;
}

namespace {

// The release a generate button declares, as a file name carries it: "7X",
// "2.9X-3X" for a button that writes for both old families.
QString release_of(const Control& button) {
    QString label = qs(button.families.label());
    label.replace(QStringLiteral(".X"), QStringLiteral("X")).replace(QLatin1Char('/'), QLatin1Char('-'));
    return label;
}

}  // namespace

// Through run_event, as the command line and the tests press: the same
// bounds and refusals hold in the window.
void PageView::run(int index) {
    const Control& c = page_.controls[static_cast<std::size_t>(index)];
    if (!c.on_event) return;
    if (c.kind == Kind::button && !may_press(index)) return;
    const auto press = [&c](PageContext& context) { run_event(c, context); };
    if (c.families.empty()) {
        run_action(press);
        return;
    }
    if (!run_action(press)) return;
    const std::string& after = *output_written_;  // what apply() wrote into the box
    output_families_ = c.families;
    written_by_ = release_of(c);  // for the name "保存脚本" proposes
    written_first_line_ = qs(after.substr(0, std::min(after.find_first_of("\r\n"), after.size())));
}

bool PageView::may_press(int index) {
    const Control& c = page_.controls[static_cast<std::size_t>(index)];
    if (c.families.empty() || c.notice_only) return true;
    const PageState state = read();
    if (out_of_bounds(state)) return true;  // run_event refuses it, saying why
    if (const auto refusal = press_refusal(c, state)) {
        env_.dialogs.message(*refusal, standard_title, style::icon_warning);
        return false;
    }
    std::string findings;
    for (std::size_t i = 0; i < page_.controls.size(); ++i) {
        const Control& field = page_.controls[i];
        if (!state.at(static_cast<int>(i)).enabled || !sees(c, field)) continue;
        if (const auto why = value_finding(field, state.at(static_cast<int>(i)).text))
            findings += "\r\n字段: " + field_name(field) + " " + *why;
    }
    if (findings.empty()) return true;
    const MessageBox ask{
        .text = "本页有字段需要修改:" + findings + "\r\n\r\n用这些值生成的脚本可能不能使用。",
        .title = standard_title,
        .style = style::yes_no | style::icon_question,
        .yes_caption = "仍然生成",
        .no_caption = "返回修改",
    };
    return env_.dialogs.show(ask) == answer::yes;
}

void PageView::show_release(gen::Family release) {
    release_ = release;
    const std::string label(gen::family_label(release));
    std::map<std::string, std::pair<bool, bool>> groups;  // declared, served
    for (std::size_t i = 0; i < page_.controls.size(); ++i) {
        const Control& c = page_.controls[i];
        if (c.kind != Kind::button || c.families.empty()) continue;
        const bool serves = c.families.contains(release) && !c.notice_only;
        if (QWidget* w = widgets_[i]) w->setVisible(serves);
        auto& [declared, served] = groups[c.group];
        declared = true;
        served = served || serves;
    }
    for (const auto& [group, note] : no_script_notes_) {
        const auto& [declared, served] = groups[group];
        note->setText(qs("此处没有 " + label + " 系列的脚本"));
        note->setVisible(declared && !served);
    }
    // Headings that say "2.9.X/3.X通用" name the release chosen instead.
    const bool old = gen::old_families.contains(release);
    for (auto& [box, title] : group_titles_) {
        QString shown = title;
        if (!old)
            for (const char* pair : {"2.9.X/3.X系列通用", "2.9.X/3.X通用", "2.9.x/3.x通用", "2.9.X/3.X", "2.9.x/3.x"})
                shown.replace(QString::fromUtf8(pair), qs(label + (std::string_view(pair).ends_with("系列通用") ? "系列" : "")));
        box->setTitle(shown);
    }
    input_group_->setTitle(qs(page_.group_caption + "  [RouterOS " + label + "]"));
}

void PageView::check_output() {
    if (checking()) return;
    const PageState state = read();
    auto run = std::make_shared<bool>(true);
    check_running_ = run;
    check_button_->setEnabled(false);
    check_button_->setText(QStringLiteral("检查中…"));
    cancel_check_->show();
    QPointer<PageView> self(this);
    // A long script takes a while to check: the window stays live meanwhile.
    QThread* thread = QThread::create(
        [self, run, script = state.output(), families = output_families_, findings = common::field_findings(state)] {
            const common::CheckOutcome outcome = common::check_outcome(script, families, findings);
            QMetaObject::invokeMethod(
                qApp, [self, run, outcome] {
                    if (self) self->finish_check(run, outcome.passed, outcome.text);
                },
                Qt::QueuedConnection);
        });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void PageView::cancel_check() {
    if (!checking()) return;
    *check_running_ = false;
    check_running_.reset();
    check_button_->setEnabled(true);
    check_button_->setText(qs(page_.controls[static_cast<std::size_t>(page_.find(pages::check_button_name))].caption));
    cancel_check_->hide();
    emit check_done();
}

void PageView::finish_check(const std::shared_ptr<bool>& run, bool passed, const std::string& text) {
    if (run != check_running_ || !*run) return;  // cancelled, or a newer check runs
    check_running_.reset();
    check_button_->setEnabled(true);
    check_button_->setText(qs(page_.controls[static_cast<std::size_t>(page_.find(pages::check_button_name))].caption));
    cancel_check_->hide();
    env_.dialogs.message(text, standard_title, passed ? style::ok : style::icon_warning);
    emit check_done();
}

void PageView::start() { run_action(page_.on_start); }

void PageView::show_values(const PageState& values) {
    const PageState before = read();
    apply(before, values);
    for (int i = 0; i < static_cast<int>(page_.controls.size()); ++i) {
        const Kind kind = page_.controls[static_cast<std::size_t>(i)].kind;
        if ((kind == Kind::check || kind == Kind::radio) && before.at(i).checked != values.at(i).checked) run(i);
    }
}

void PageView::restore_defaults() {
    PageState values = remembered::defaults_of(read());
    values.clear_output();  // the old script no longer fits the page
    show_values(values);
}

bool PageView::run_action(const Action& action) {
    if (!action) return false;
    const PageState before = read();
    PageState after = before;
    PageContext context{after, env_};
    try {
        action(context);
    } catch (const std::exception& e) {
        fatal_error(2, e.what());  // an action must never fail; nothing sensible is left to do
    }
    apply(before, after);
    return after.output() != before.output();
}

std::string PageView::output_text() const {
    return output_written_ ? *output_written_ : from_widget_text(output_->toPlainText());
}

}  // namespace orvex::shell
