// Clipboard, programs and addresses on the desktop the window runs on.
#pragma once

#include <QString>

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

    // The folder the dialogs start in and remember: the window's, shared
    // with "保存脚本". The home folder while none is set.
    void set_save_folder(QString* folder) { save_folder_ = folder; }

private:
    QString* save_folder_ = nullptr;
    QString start_folder() const;
    void remember_folder(const QString& folder);
};

}  // namespace orvex::shell
