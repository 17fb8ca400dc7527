// Drives one page of a real main window, offscreen, by control name. A name
// the page lacks fails the test with that name instead of crashing it.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>
#include <string>

#include "shell/main_window.h"
#include "shell/page_view.h"
#include "support/recording.h"
#include "support/widget_lookup.h"

namespace orvex::test {

struct PageDriver {
    explicit PageDriver(const std::string& id) : page(window.page(id)) {
        if (!page) throw std::out_of_range("no page " + id);
    }

    // The widget with that object name; never null.
    template <typename T>
    T* find(const char* name) const {
        return named_child<T>(*page, name);
    }
    void press(const char* name) const { find<QPushButton>(name)->click(); }
    void type(const char* name, const char* text) const { find<QLineEdit>(name)->setText(QString::fromUtf8(text)); }

    RecordingDialogs dialogs;
    shell::MainWindow window{&dialogs};
    shell::PageView* page;
};

}  // namespace orvex::test
