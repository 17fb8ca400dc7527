#include "platform/gui_dialogs.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/qt_text.h"

namespace orvex::platform {

namespace {

QMessageBox::Icon icon_of(int box_style) {
    switch (box_style & 0xF0) {
        case runtime::style::icon_error: return QMessageBox::Critical;
        case runtime::style::icon_question: return QMessageBox::Question;
        case runtime::style::icon_warning: return QMessageBox::Warning;
        case runtime::style::icon_information: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// Platform button sets by the low nibble of the style, with their codes.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button;
};

ButtonSet buttons_of(int box_style) {
    switch (box_style & 0xF) {
        case 1: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok};
        case 2: return {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort};
        case 3: return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes};
        case 4: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
        case 5: return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry};
        default: return {QMessageBox::Ok, QMessageBox::Ok};
    }
}

int code_of(int pressed) {
    switch (pressed) {
        case QMessageBox::Ok: return runtime::answer::ok;
        case QMessageBox::Cancel: return runtime::answer::cancel;
        case QMessageBox::Abort: return 3;
        case QMessageBox::Retry: return 4;
        case QMessageBox::Ignore: return 5;
        case QMessageBox::Yes: return runtime::answer::yes;
        case QMessageBox::No: return runtime::answer::no;
        default: return runtime::answer::cancel;  // closed with Escape or the close button
    }
}

}  // namespace

int GuiDialogs::show(const runtime::MessageBox& box) {
    QWidget* parent = box.kind == runtime::MessageBox::Kind::owned ? owner_.data() : nullptr;
    const ButtonSet set = buttons_of(box.style);
    QMessageBox dialog(icon_of(box.style), qs(box.title), to_widget_text(box.text), set.buttons,
                       parent);
    dialog.setObjectName("messageBox");
    dialog.setDefaultButton(set.default_button);
    if (QAbstractButton* yes = dialog.button(QMessageBox::Yes); yes && !box.yes_caption.empty())
        yes->setText(qs(box.yes_caption));
    if (QAbstractButton* no = dialog.button(QMessageBox::No); no && !box.no_caption.empty())
        no->setText(qs(box.no_caption));
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (stay_on_top_) dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    return code_of(dialog.exec());
}

std::optional<std::string> GuiDialogs::input(const runtime::InputBox& box) {
    QInputDialog dialog(owner_.data());
    dialog.setObjectName("inputBox");
    dialog.setWindowTitle(qs(box.caption));
    dialog.setLabelText(to_widget_text(box.prompt));
    dialog.setTextValue(qs(box.initial));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

void GuiDialogs::about(const std::string& title, const std::string& text) {
    QMessageBox::about(nullptr, qs(title), qs(text));
}

}  // namespace orvex::platform
