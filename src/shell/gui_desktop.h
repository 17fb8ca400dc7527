// Clipboard, programs and addresses on the desktop the window runs on.
#pragma once

#include "pages/page_model.h"

namespace orvex::shell {

class GuiDesktop : public Desktop {
public:
    bool copy_text(const std::string& text) override;
    std::string run(const std::string& program, const std::vector<std::string>& args) override;
    std::string open_address(const std::string& address) override;
    std::optional<std::string> choose_folder(const std::string& caption) override;
    std::optional<std::string> choose_save_path(const std::string& caption, const std::string& suggested_name) override;
    bool save_qr_png(const std::string& path, const qr::QrCode& code) override;
};

}  // namespace orvex::shell
