// Every message box and input box goes through this interface: the window
// shows real dialogs, the command line prints them, tests script the answers.
#pragma once

#include <optional>
#include <string>

namespace orvex::runtime {

// Message box styles as the platform numbers them (buttons in the low
// nibble, icon in the next one), so pages can say "style 48" or "style 1".
namespace style {
inline constexpr int ok = 0;
inline constexpr int ok_cancel = 1;
inline constexpr int yes_no = 4;
inline constexpr int icon_error = 16;
inline constexpr int icon_question = 32;
inline constexpr int icon_warning = 48;
inline constexpr int icon_information = 64;
}  // namespace style

// Buttons as the platform codes them.
namespace answer {
inline constexpr int ok = 1;
inline constexpr int cancel = 2;
inline constexpr int yes = 6;
inline constexpr int no = 7;
}  // namespace answer

inline constexpr const char* standard_title = "信息：";

struct MessageBox {
    enum class Kind { standard, owned };
    Kind kind = Kind::standard;
    std::string text;
    std::string title;  // the title as shown (defaults already applied)
    int style = style::ok;
    // Yes/no boxes whose buttons say what they do ("仍然生成"); empty for the usual words.
    std::string yes_caption = {};
    std::string no_caption = {};
};

struct InputBox {
    std::string prompt;
    std::string caption;
    std::string initial;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the box and returns the platform code of the pressed button.
    virtual int show(const MessageBox& box) = 0;
    // The text entered, or nothing when the box was cancelled.
    virtual std::optional<std::string> input(const InputBox& box) = 0;

    // Standard box: no owner; title "信息：" unless one is given.
    int message(const std::string& text, const std::string& title = standard_title,
                int box_style = style::ok);
    // Owned box: owner the main window, title `maker_title` unless one is
    // given (an empty given title stays empty). Returns the code minus 1.
    int owned_message(const std::string& text, int box_style,
                      const std::optional<std::string>& title = std::nullopt);
};

}  // namespace orvex::runtime
