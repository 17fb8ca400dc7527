// Message and input boxes as real Qt dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/dialogs.h"

namespace orvex::shell {

class GuiDialogs : public Dialogs {
public:
    // Owned boxes are parented to the main window once it exists.
    void set_owner(QWidget* owner) { owner_ = owner; }
    int show(const MessageBox& box) override;
    std::optional<std::string> input(const InputBox& box) override;
    // The standard about box, without owner window.
    void about(const std::string& title, const std::string& text);

private:
    QPointer<QWidget> owner_;
};

}  // namespace orvex::shell
