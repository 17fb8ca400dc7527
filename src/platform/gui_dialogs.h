// Message and input boxes as real Qt dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "runtime/dialogs.h"

namespace orvex::platform {

class GuiDialogs : public runtime::Dialogs {
public:
    // Owned boxes are parented to the main window once it exists.
    void set_owner(QWidget* owner) { owner_ = owner; }
    // Boxes above every window, for a program whose window stays on top.
    void set_stay_on_top(bool on) { stay_on_top_ = on; }
    int show(const runtime::MessageBox& box) override;
    std::optional<std::string> input(const runtime::InputBox& box) override;
    // The standard about box, without owner window.
    void about(const std::string& title, const std::string& text);

private:
    QPointer<QWidget> owner_;
    bool stay_on_top_ = false;
};

}  // namespace orvex::platform
