// The desktop around the program: the clipboard, other programs, the
// browser, the file choosers. The window has a real one, the command line
// a headless one, tests a recording one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvex::qr {
struct QrCode;  // only passed through to the picture writer
}  // namespace orvex::qr

namespace orvex::runtime {

// The world outside the page that actions may reach.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool copy_text(const std::string& text) = 0;  // false when the clipboard failed
    // Starts a program without waiting, or opens an address in the desktop's
    // browser or mail program. Empty when it started, else why it could not,
    // in words for the user.
    virtual std::string run(const std::string& program, const std::vector<std::string>& args) = 0;
    virtual std::string open_address(const std::string& address) = 0;

    // Asks for a folder to write into, or a file to save as; nothing when
    // cancelled or when there is nobody to ask.
    virtual std::optional<std::string> choose_folder(const std::string& /*caption*/) { return std::nullopt; }
    virtual std::optional<std::string> choose_save_path(const std::string& /*caption*/,
                                                        const std::string& /*suggested_name*/) {
        return std::nullopt;
    }
    // Writes the code as a PNG picture; false when it could not.
    virtual bool save_qr_png(const std::string& /*path*/, const qr::QrCode& /*code*/) { return false; }
    // Where presses put the files they make without asking (the command
    // line's --output-dir); none in the window.
    virtual std::optional<std::string> export_folder() const { return std::nullopt; }
};

}  // namespace orvex::runtime
