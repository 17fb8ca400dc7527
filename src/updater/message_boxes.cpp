/*
 * Turns a MessageBox's style bits into a modal Qt dialog, waits for the user and maps the button
 * back to an answer code.
 */
#include "updater/message_boxes.h"

#include <QMessageBox>

namespace orvex::updater {

int MessageBoxes::show(const MessageBox& box) {
    // The low four bits of the style choose the buttons, the next four the icon; a button style
    // other than yes_no gets a lone OK.
    const bool yes_no = (box.style & 0xF) == style::yes_no;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (box.style & 0xF0) {
        case style::icon_error: icon = QMessageBox::Critical; break;
        case style::icon_question: icon = QMessageBox::Question; break;
        case style::icon_warning: icon = QMessageBox::Warning; break;
        case style::icon_information: icon = QMessageBox::Information; break;
        default: break;
    }
    QMessageBox dialog(icon, QString::fromStdString(box.title), QString::fromStdString(box.text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                       yes_no ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    dialog.setObjectName(QStringLiteral("messageBox"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (dialog.exec()) {
        case QMessageBox::Yes: return answer::yes;
        case QMessageBox::No: return answer::no;
        case QMessageBox::Ok: return answer::ok;
        // A result that is none of the buttons counts as no when there was a question, so nothing
        // is agreed to by accident.
        default: return yes_no ? answer::no : answer::ok;
    }
}

}  // namespace orvex::updater
