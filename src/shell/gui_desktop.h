// Clipboard, programs and addresses on the desktop the window runs on.
#pragma once

#include "pages/page_model.h"

namespace orvex::shell {

class GuiDesktop : public Desktop {
public:
    bool copy_text(const std::string& text) override;
    void run(const std::string& program, const std::vector<std::string>& args) override;
    void open_address(const std::string& address) override;
};

}  // namespace orvex::shell
